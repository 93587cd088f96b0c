/*
 * Parses a whole resource file into a JSON value, clearing the value before reading and again
 * after a parse error, so old content does not survive a failure.
 */
#include "app/DataLoader.h"

#include <json/reader.h>

#include <memory>

#include "app/GameLogMessages.h"
#include "engine/base/FileUtils.h"

bool DataLoader::readData(const char* path, Json::Value& value) {
  value = Json::Value();
  std::optional<std::string> text = engine::FileUtils::getInstance()->getFileData(path);
  if (!text) return false;  // FileUtils logged it
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(text->data(), text->data() + text->size(), &value, &errors)) {
    GAME_LOG(Error, "DataLoader", DataUnreadable, path, errors.c_str());
    // The parser may have filled part of value before it failed.
    value = Json::Value();
    return false;
  }
  return true;
}
