// Where the loaded data came from, per personality: setting, removing, and the snapshot that an
// edit of the personality list restores when it is cancelled.

#include "app/data_sources.h"

#include <gtest/gtest.h>

namespace {

const DATA_SOURCE radio{SOURCE_KIND::RADIO, ""};
const DATA_SOURCE file{SOURCE_KIND::FILE, "/data/a.cpl"};
const DATA_SOURCE list{SOURCE_KIND::NETWORK_LIST, ""};

TEST(DataSources, HalvesAreSetPerPersonalityWithinTheCount) {
  C_DATA_SOURCES sources;
  sources.SetNetwork(2, 3, list);
  sources.SetPersonality(2, 3, file);
  sources.SetNetwork(0, 0, list);       // loaded while no personality is selected
  sources.SetPersonality(4, 3, radio);  // beyond the count
  sources.SetPersonality(-1, 3, radio);
  sources.SetNetwork(3, 3, list);       // the last personality
  sources.SetPersonality(3, 3, radio);
  sources.SetPersonality(0, 0, file);
  EXPECT_EQ(sources.Record(2), (SOURCE_RECORD{file, list}));
  EXPECT_EQ(sources.Record(3), (SOURCE_RECORD{radio, list}));
  EXPECT_EQ(sources.Record(0), (SOURCE_RECORD{file, list}));
  EXPECT_EQ(sources.Record(4), SOURCE_RECORD{});
  EXPECT_EQ(sources.Record(-1), SOURCE_RECORD{});
  EXPECT_EQ(sources.Size(), 4);
}

TEST(DataSources, AllSourcesFollowTheLoadedPersonalityPart) {
  C_DATA_SOURCES sources;
  sources.SetAll(2, true, radio);
  EXPECT_EQ(sources.Record(1), (SOURCE_RECORD{radio, radio}));
  EXPECT_EQ(sources.Record(2), (SOURCE_RECORD{radio, radio}));
  sources.SetNetwork(0, 3, list);
  sources.SetAll(3, false, file);
  sources.SetNetwork(3, 3, list);
  sources.ClearAll(3);
  EXPECT_EQ(sources.Size(), 4);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(sources.Record(i), SOURCE_RECORD{});
}

TEST(DataSources, ARemovedPersonalityTakesItsRecordAlong) {
  C_DATA_SOURCES sources;
  for (int i = 1; i <= 3; ++i) sources.SetPersonality(i, 3, {SOURCE_KIND::FILE, "p" + std::to_string(i)});
  sources.Remove(2, 3);
  EXPECT_EQ(sources.Record(1).personality.text, "p1");
  EXPECT_EQ(sources.Record(2).personality.text, "p3");
  EXPECT_EQ(sources.Size(), 3);
  sources.Remove(0, 2);
  sources.Remove(5, 2);
  sources.Remove(3, 2);  // beyond the count, though a record is there
  EXPECT_EQ(sources.Size(), 3);
  sources.Remove(2, 2);  // the last personality
  EXPECT_EQ(sources.Size(), 2);
  sources.Remove(1, 1);  // the first
  EXPECT_EQ(sources.Size(), 1);
}

TEST(DataSources, RestoreBringsBackTheSnapshotOnce) {
  C_DATA_SOURCES sources;
  sources.SetPersonality(1, 1, file);
  sources.Save();
  sources.SetPersonality(1, 1, radio);
  sources.Restore();
  EXPECT_EQ(sources.Record(1).personality, file);
  EXPECT_FALSE(sources.HasSnapshot());
  sources.SetPersonality(1, 1, radio);
  sources.Restore();  // no snapshot left: the records stay as they are
  EXPECT_EQ(sources.Record(1).personality, radio);
  sources.Save();
  sources.DropSnapshot();
  sources.SetPersonality(1, 1, list);
  sources.Restore();
  EXPECT_EQ(sources.Record(1).personality, list);
}

}  // namespace
