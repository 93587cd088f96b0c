/*
 * Picks the play that cures a tool by the tool's number. cureTool finds the tool on a plate, looks
 * its number up in one fixed table and runs the function found there. knowsTool asks the same
 * table, so both agree on which numbers have a play.
 */
#include "play/ToolPlays.h"

#include <map>

#include "tools/base/PBase.h"

namespace mibbo::play {
namespace {

using Cure = void (*)(engine::Fingers&, Treat*, int);

const std::map<int, Cure>& cures() {
  // Built on the first call and kept. Tools used alike share a function, as 16 and 22 do; a number
  // without an entry, such as 7, is turned down.
  static const std::map<int, Cure> table{
      {1, cureThermometer},     {2, cureIceBag},        {3, cureEarLight},        {4, cureByRubbing},
      {5, cureByRubbing},       {6, cureEyeDrops},      {8, cureGlasses},         {9, cureBySnapping},
      {10, cureWoundSewing},    {11, curePlasters},     {12, cureHammer},         {13, cureCloseupRubbing},
      {14, cureBrainMachine},   {15, cureSponge},       {16, cureByPulling},      {18, cureByRubbing},
      {19, cureHotWaterBottle}, {20, cureBoneXray},     {21, cureBellyXray},      {22, cureByPulling},
      {23, cureNailClippers},   {24, cureHeartMonitor}, {27, cureDrip},           {29, cureLaser},
      {34, cureBySnapping},     {35, cureBySnapping},   {39, cureCloseupRubbing}, {40, cureInjection},
      {41, cureByRubbing},      {42, cureAcne},         {43, cureBloodTest},      {44, cureByRubbing},
  };
  return table;
}

}  // namespace

bool knowsTool(int toolNo) { return cures().count(toolNo) != 0; }

bool cureTool(engine::Fingers& fingers, Treat* room, int plate) {
  PBase* tool = room->getToolOnPlate(plate);
  if (!tool) return false;
  auto cure = cures().find(tool->getToolNo());
  if (cure == cures().end()) return false;
  cure->second(fingers, room, plate);
  return true;
}

}  // namespace mibbo::play
