/*
 * Parses each layout of the corpus with both the framework's reader and cJSON and expects equal
 * trees. The comparison goes depth first and returns the path of the first mismatch, or an empty
 * string when the trees agree.
 */
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "bench/support/LayoutCorpus.h"
#include "framework/json/Json.h"

namespace {

// Our tree against cJSON's, node by node; the first difference is reported with its path.
class TreeComparison {
 public:
  std::string difference(const zf::Json* ours, const cJSON* theirs, const std::string& path) {
    // cJSON stores a type as a single bit and keeps extra flags above the low byte, while ours is
    // the bit's index. A string is 16 in cJSON, so ours must be 4.
    if ((1 << ours->type) != (theirs->type & 0xFF)) return path + ": type";
    if ((ours->name == nullptr) != (theirs->string == nullptr)) return path + ": name presence";
    if (ours->name && std::string(ours->name) != theirs->string) return path + ": name";
    if (ours->type == zf::Json_String && std::string(ours->valueString) != theirs->valuestring)
      return path + ": string";
    if (ours->type == zf::Json_Number) return numberDifference(ours, theirs, path);
    return childrenDifference(ours, theirs, path);
  }

 private:
  // Single precision: the value within a few float steps of cJSON's double.
  static std::string numberDifference(const zf::Json* ours, const cJSON* theirs,
                                      const std::string& path) {
    double expected = theirs->valuedouble;
    // The allowance grows with the value: for 200 it is about 0.0001. FLT_MIN keeps it above zero
    // when the value is 0.
    double tolerance = 4 * FLT_EPSILON * std::fabs(expected) + FLT_MIN;
    if (std::fabs(ours->valueFloat - expected) > tolerance) return path + ": number";
    // Our integer drops the fraction towards zero, so -2.9 must give -2.
    if (ours->valueInt != static_cast<int>(std::trunc(expected))) return path + ": int";
    return "";
  }

  std::string childrenDifference(const zf::Json* ours, const cJSON* theirs, const std::string& path) {
    const zf::Json* mine = ours->child;
    const cJSON* other = theirs->child;
    for (int i = 0; mine && other; mine = mine->next, other = other->next, ++i) {
      // Members appear in the path by name and array elements by index, as in file/list/0.
      std::string step = mine->name ? mine->name : std::to_string(i);
      std::string found = difference(mine, other, path + "/" + step);
      if (!found.empty()) return found;
    }
    // A node left over on either side means that one list is longer.
    return (mine || other) ? path + ": child count" : "";
  }
};

TEST(JsonCjsonEquivalenceTest, LayoutTreesEqualThoseOfCjson) {
  for (const auto& file : mibbo_corpus::layoutCorpus()) {
    zf::Json* ours = zf::Json_create(file.text.data(), file.text.size());
    cJSON* theirs = cJSON_ParseWithLength(file.text.data(), file.text.size());
    ASSERT_NE(ours, nullptr) << file.name;
    ASSERT_NE(theirs, nullptr) << file.name;
    EXPECT_EQ(TreeComparison().difference(ours, theirs, file.name), "");
    zf::Json_dispose(ours);
    cJSON_Delete(theirs);
  }
}

}  // namespace
