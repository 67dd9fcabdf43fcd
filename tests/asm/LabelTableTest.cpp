#include <gtest/gtest.h>

#include <string>

#include "Assemb.h"

namespace qf::assembler {
namespace {

// prefix followed by number in decimal.
std::string Numbered(const char* prefix, int32_t number) {
  std::string name(prefix);
  name += std::to_string(number);
  return name;
}

// The answer of a plain search through slots 1 to LabelCount in slot order.
const TASMEquates* SearchInSlotOrder(const LabelTable& labels, const std::string& label) {
  for (int32_t i = 1; i <= labels.LabelCount(); ++i) {
    if (labels.Slots()[static_cast<size_t>(i)].sLabel == label) return &labels.Slots()[static_cast<size_t>(i)];
  }
  return nullptr;
}

TEST(LabelTableTest, GrowsByTwentySlotsAndKeepsSlotZeroFree) {
  struct Step {
    int32_t labelsAfter;
    size_t slotsAfter;
  };
  const Step steps[] = {{1, 21}, {20, 21}, {21, 41}, {40, 41}, {41, 61}};
  LabelTable labels;
  EXPECT_EQ(labels.LabelCount(), 0);
  EXPECT_TRUE(labels.Slots().empty());
  int32_t added = 0;
  for (const Step& step : steps) {
    while (added < step.labelsAfter) {
      ++added;
      labels.Append(Numbered("L", added), added * 10);
    }
    EXPECT_EQ(labels.LabelCount(), step.labelsAfter);
    EXPECT_EQ(labels.Slots().size(), step.slotsAfter) << "after " << step.labelsAfter << " labels";
  }
  EXPECT_EQ(labels.Slots()[0].sLabel, "");
  EXPECT_EQ(labels.Slots()[0].iValue, 0);
  for (int32_t i = 1; i <= added; ++i) {
    EXPECT_EQ(labels.Slots()[static_cast<size_t>(i)].sLabel, Numbered("L", i));
    EXPECT_EQ(labels.Slots()[static_cast<size_t>(i)].iValue, i * 10);
  }
  for (size_t i = static_cast<size_t>(added) + 1; i < labels.Slots().size(); ++i) {
    EXPECT_EQ(labels.Slots()[i].sLabel, "");
    EXPECT_EQ(labels.Slots()[i].iValue, 0);
  }
}

TEST(LabelTableTest, FindAgreesWithASearchInSlotOrder) {
  LabelTable labels;
  for (int32_t i = 1; i <= 500; ++i) labels.Append(Numbered(i % 2 ? "Label" : "label", i), 40000 + i);
  const char* probes[] = {"Label1",   "label2",   "label1", "Label2",  "Label499",
                          "label500", "Label501", "",       "Label1 ", "LABEL1"};
  for (const char* probe : probes) {
    const TASMEquates* found = labels.Find(probe);
    EXPECT_EQ(found, SearchInSlotOrder(labels, probe)) << probe;
    if (found != nullptr) {
      EXPECT_EQ(found->sLabel, probe);
    }
  }
  ASSERT_NE(labels.Find("Label499"), nullptr);
  EXPECT_EQ(labels.Find("Label499")->iValue, 40499);
}

TEST(LabelTableTest, TrimToCountKeepsEveryLabelAndOneSpareSlot) {
  for (int32_t count : {0, 1, 20, 21, 57}) {
    LabelTable labels;
    for (int32_t i = 1; i <= count; ++i) labels.Append(Numbered("X", i), i);
    labels.TrimToCount();
    EXPECT_EQ(labels.Slots().size(), static_cast<size_t>(count) + 1);
    EXPECT_EQ(labels.LabelCount(), count);
    for (int32_t i = 1; i <= count; ++i) {
      const TASMEquates* found = labels.Find(Numbered("X", i));
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->iValue, i);
    }
    // The trimmed table still takes new labels.
    labels.Append("After", -5);
    EXPECT_EQ(labels.LabelCount(), count + 1);
    ASSERT_NE(labels.Find("After"), nullptr);
    EXPECT_EQ(labels.Find("After")->iValue, -5);
  }
}

TEST(LabelTableTest, EmptyForgetsEverything) {
  LabelTable labels;
  for (int32_t i = 1; i <= 30; ++i) labels.Append(Numbered("Y", i), i);
  labels.Empty();
  EXPECT_EQ(labels.LabelCount(), 0);
  EXPECT_TRUE(labels.Slots().empty());
  EXPECT_EQ(labels.Find("Y1"), nullptr);
  labels.Append("Y1", 99);
  EXPECT_EQ(labels.LabelCount(), 1);
  ASSERT_NE(labels.Find("Y1"), nullptr);
  EXPECT_EQ(labels.Find("Y1")->iValue, 99);
  EXPECT_EQ(labels.Slots()[1].sLabel, "Y1");
}

}  // namespace
}  // namespace qf::assembler
