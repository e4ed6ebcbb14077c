// The document's personality list, the copies between documents and between a working copy and
// its entry, and the validity checks that walk the list.
#include <gtest/gtest.h>

#include <memory>

#include "params/error_list.h"
#include "records/codeplug.h"
#include "records/radio_family.h"
#include "support/codeplug_state.h"
#include "support/document_builder.h"

namespace {

// Personality numbers count from 1 and entries from 0. The cast is unchecked, so the caller must
// know that entry n is trunked; it hands out the stored entry, not the working copy.
C_MPT_PERSONALITY& mpt_entry(C_CODEPLUG& doc, int n) {
  return static_cast<C_MPT_PERSONALITY&>(*doc.directory.EntryToChange(n - 1));
}

// A document of a family-4 model without personalities, as the program starts with.
std::unique_ptr<C_CODEPLUG> empty_document() {
  auto doc = std::make_unique<C_CODEPLUG>();
  doc->header.model_number.SetText(model_of_family(4));
  doc->header.SetVersion(13);
  // Capacity and count limit are set by hand here because nothing has been decoded; the family
  // passed for the limit must agree with the model above.
  doc->directory.offsets.RefreshCapacity();
  doc->directory.count.SetMax(max_personalities(4));
  return doc;
}

// Marks every trunked personality with its number (in NW), storing the working copy as it goes.
void tag_personalities(C_CODEPLUG& doc) {
  // Each selection stores the working copy into the entry selected before, so the tags reach the
  // entries one step late. After the loop the last personality is still selected, and its tag is
  // in the working copy until the next selection or store.
  for (int n = 1; n <= doc.PersonalityCount(); ++n) {
    doc.SelectPersonality(n);
    if (doc.current_kind == C_PERSONALITY::KIND_TRUNKED) doc.mpt_working_copy.network_params.nw.SetValue(n);
  }
}

// A document of trunked and conventional personalities that validates: a new channel plan row
// receives and transmits on the same frequency, which the plan refuses, so the plans are emptied.
std::unique_ptr<C_CODEPLUG> valid_document(int trunked, int conventional) {
  auto doc = mixed_document(trunked, conventional);
  // Trunked personalities come first in a mixed document, so numbers 1 to trunked are the ones
  // that mpt_entry may cast.
  for (int n = 1; n <= trunked; ++n) {
    mpt_entry(*doc, n).FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)->AsTable()->DeleteAllRows();
  }
  // The working copy holds its own plan. Left filled, it would bring the refused rows back into
  // the entry at the next store.
  doc->mpt_working_copy.FindItem(FIELD::CHANNEL_FREQUENCY_PLAN)->AsTable()->DeleteAllRows();
  return doc;
}

int fields_listed(const C_ERROR_LIST& list, int field) {
  int n = 0;
  for (const C_ERROR_ENTRY& e : list.Entries()) n += e.Field() == field;
  return n;
}

class PersonalityListTest : public CodeplugStateTest {
 protected:
  void SetUp() override {
    radio_family = 4;
    // The abort flag belongs to no document, so one left by an earlier decode would carry over
    // into these tests.
    clear_decode_abort();
  }
};

// The argument decides who keeps the offset table in step: 0 lets the call append the row, 1
// leaves it to the caller. The entry list and the offset table must end up equally long.
TEST_F(PersonalityListTest, AddingSetsTheKindTheLoadedWordsAndThePresentBit) {
  auto doc = empty_document();
  doc->AddMptPersonality(0);
  doc->AddConvPersonality(0);
  ASSERT_EQ(doc->PersonalityCount(), 2);
  EXPECT_EQ(doc->directory.offsets.GetRowCount(), 2);
  EXPECT_EQ(doc->directory.personalities_present.GetValue(), 1);
  const C_PERSONALITY& trunked = *doc->directory.Entry(0);
  const C_PERSONALITY& conventional = *doc->directory.Entry(1);
  EXPECT_EQ(trunked.kind, C_PERSONALITY::KIND_TRUNKED);
  EXPECT_EQ(trunked.network_loaded, 1);
  EXPECT_EQ(trunked.personality_loaded, 1);
  EXPECT_EQ(conventional.kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(conventional.personality_loaded, 1);
  // With the no-row flag the caller appends the offset row itself.
  doc->AddMptPersonality(1);
  EXPECT_EQ(doc->directory.offsets.GetRowCount(), 2);
  doc->directory.offsets.InsertRow(-1);
  EXPECT_EQ(doc->PersonalityCount(), 3);
  EXPECT_EQ(doc->directory.count.GetValue(), 3);
}

TEST_F(PersonalityListTest, ResetEmptiesTheListAndClearsTheStatusWords) {
  auto doc = mixed_document(2, 1);
  // A marker value shows later that Reset empties the list but does not touch the working copy.
  doc->mpt_working_copy.network_params.nw.SetValue(9);
  doc->context.SetCompleteLoaded(1);
  doc->context.SetCompleteValid(1);
  doc->context.SetOptionBoardLoaded(1);
  doc->context.SetPersonalityValid(1);
  doc->Reset();
  EXPECT_EQ(doc->PersonalityCount(), 0);
  EXPECT_EQ(doc->directory.count.GetValue(), 0);
  EXPECT_EQ(doc->SelectedNumber(), 0);
  // The words are flags of 0 or 1, so a sum of 0 means that each one is clear.
  EXPECT_EQ(doc->context.CompleteLoaded() + doc->context.CompleteValid() + doc->context.OptionBoardLoaded() +
                doc->context.PersonalityValid() + doc->context.NetworkLoaded() + doc->context.PersonalityLoaded(),
            0);
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 9);  // the working copy keeps its contents
  doc->AddMptPersonality(0);
  EXPECT_EQ(doc->PersonalityCount(), 1);
  EXPECT_EQ(doc->SelectedNumber(), 0);  // the caller selects
}

// Numbers close up after a deletion while the tags stay with their personalities, so the expected
// selection and the expected tag are separate fields. Deleting 1 of 3 while 2 is selected keeps
// number 2 selected, but number 2 is now the former 3.
struct DELETE_CASE {
  const char* name;
  int selected;
  int deleted;
  int selected_after;
  int shown;  // the former number of the personality loaded afterwards
};

class DeleteCases : public PersonalityListTest, public ::testing::WithParamInterface<DELETE_CASE> {};

TEST_P(DeleteCases, LoadsThePersonalityThatTakesTheSelectedNumber) {
  const DELETE_CASE& c = GetParam();
  auto doc = mixed_document(3, 0);
  tag_personalities(*doc);
  // This selection also stores the last tag, which until now was in the working copy only; without
  // it the former number 3 could not be recognised.
  doc->SelectPersonality(c.selected);
  doc->DeletePersonality(c.deleted);
  ASSERT_EQ(doc->PersonalityCount(), 2) << c.name;
  EXPECT_EQ(doc->directory.count.GetValue(), 2) << c.name;
  EXPECT_EQ(doc->SelectedNumber(), c.selected_after) << c.name;
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), c.shown) << c.name;
  EXPECT_EQ(doc->directory.personalities_present.GetValue(), 1) << c.name;
}

// The selected number stays the same unless it lies beyond the shortened list: deleting the
// selected 3 of 3 falls back to 2. Deleting the selected 1 keeps number 1 and loads the former 2.
INSTANTIATE_TEST_SUITE_P(Document, DeleteCases,
                         ::testing::Values(DELETE_CASE{"an earlier one", 2, 1, 2, 3},
                                           DELETE_CASE{"the selected last one", 3, 3, 2, 2},
                                           DELETE_CASE{"a later one", 1, 3, 1, 1},
                                           DELETE_CASE{"the selected first one", 1, 1, 1, 2}));

// The deletion has to store the selected personality's words before it loads anything again.
// Otherwise the stale 0 in its entry would replace the 1 that the context holds.
TEST_F(PersonalityListTest, DeletingAnotherPersonalityKeepsTheLoadedWordsOfTheSelectedOne) {
  auto doc = mixed_document(2, 0);
  doc->SelectPersonality(1);
  doc->directory.EntryToChange(0)->network_loaded = 0;
  // Entry and working copy both say 0, so a 1 found afterwards can only have come from the
  // context.
  doc->mpt_working_copy.network_loaded = 0;
  doc->context.SetNetworkLoaded(1);  // as a load of its network part leaves it
  doc->DeletePersonality(2);
  EXPECT_EQ(doc->context.NetworkLoaded(), 1);
  EXPECT_EQ(doc->directory.Entry(0)->network_loaded, 1);
}

// The two loaded words and the invalid flag prepare the entry to be selected; the last four fields
// are what the context must show afterwards.
struct SELECT_CASE {
  const char* name;
  int conventional;  // select the conventional personality instead of the second trunked one
  int network_loaded;
  int personality_loaded;
  bool invalid;
  // context words after the selection: 7, 8, 11, 12 (the words start at 0, except 7 at 1)
  int network_word;
  int personality_word;
  int network_valid;
  int personality_valid;
};

class SelectCases : public PersonalityListTest, public ::testing::WithParamInterface<SELECT_CASE> {};

TEST_P(SelectCases, ExchangesTheLoadedWordsAndValidatesALoadedNetworkPart) {
  const SELECT_CASE& c = GetParam();
  auto doc = valid_document(2, 1);
  const int n = c.conventional ? 3 : 2;
  C_PERSONALITY& entry = *doc->directory.EntryToChange(n - 1);
  entry.network_loaded = c.network_loaded;
  entry.personality_loaded = c.personality_loaded;
  // A network value of 99 fails validation. This cast holds because no case combines the invalid
  // flag with the conventional personality.
  if (c.invalid) mpt_entry(*doc, n).network_params.nw.SetValue(99);
  // These words belong to personality 1, which is still selected. The pair 1 and 0 makes an
  // exchange visible: it must turn up in entry 0 while the words of entry n - 1 come in.
  doc->context.SetNetworkLoaded(1);
  doc->context.SetPersonalityLoaded(0);
  doc->SelectPersonality(n);
  EXPECT_EQ(doc->context.NetworkLoaded(), c.network_word) << c.name;
  EXPECT_EQ(doc->context.PersonalityLoaded(), c.personality_word) << c.name;
  EXPECT_EQ(doc->context.NetworkValid(), c.network_valid) << c.name;
  EXPECT_EQ(doc->context.PersonalityValid(), c.personality_valid) << c.name;
  // The words of the personality selected before went to its entry.
  EXPECT_EQ(doc->directory.Entry(0)->network_loaded, 1) << c.name;
  EXPECT_EQ(doc->directory.Entry(0)->personality_loaded, 0) << c.name;
}

// The network counts as valid only if it is loaded and passes, and the personality only if its own
// part is loaded as well. With the network part not loaded, both validity words are 0 although the
// personality word is 1. The conventional case leaves the network word at the 1 set before,
// although its entry says 0.
INSTANTIATE_TEST_SUITE_P(
    Document, SelectCases,
    ::testing::Values(SELECT_CASE{"both parts loaded and valid", 0, 1, 1, false, 1, 1, 1, 1},
                      SELECT_CASE{"both parts loaded, invalid", 0, 1, 1, true, 1, 1, 0, 0},
                      SELECT_CASE{"network part loaded only", 0, 1, 0, false, 1, 0, 1, 0},
                      SELECT_CASE{"network part not loaded", 0, 0, 1, false, 0, 1, 0, 0},
                      SELECT_CASE{"a conventional personality", 1, 0, 1, false, 1, 1, 0, 0}));

// Tagging leaves personality 2 selected. The numbers below, at and above the limits must change
// neither the selection nor the working copy.
TEST_F(PersonalityListTest, SelectingOutsideTheListSelectsNothing) {
  auto doc = mixed_document(2, 0);
  tag_personalities(*doc);
  for (int n : {0, -1, 3}) {
    doc->SelectPersonality(n);
    EXPECT_EQ(doc->SelectedNumber(), 2) << n;
    EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 2) << n;
  }
}

// --- copies between documents -----------------------------------------------------------------

TEST_F(PersonalityListTest, CopyNetworkTakesRecords83And88OnlyForATrunkedPersonality) {
  auto source = mixed_document(1, 0);
  // The three values cover both sides of the copy: the first two lie in the records that are
  // taken, the language in one that must stay behind.
  source->mpt_working_copy.network_params.nw.SetValue(9);
  source->mpt_working_copy.hunt_options.home_zone.SetValue(5);
  source->mpt_working_copy.personality_data.radio_prompt_language.SetValue(3);
  auto doc = mixed_document(1, 1);
  doc->SelectPersonality(2);
  doc->CopyNetwork(*source);  // a conventional personality has no network part
  doc->SelectPersonality(1);
  // Selecting personality 1 loaded its entry, so a 0 here shows that the copy made while the
  // conventional one was selected did not reach it.
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 0);
  doc->CopyNetwork(*source);
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 9);
  EXPECT_EQ(doc->mpt_working_copy.hunt_options.home_zone.GetValue(), 5);
  EXPECT_EQ(doc->mpt_working_copy.personality_data.radio_prompt_language.GetValue(), 9);  // its initial value
}

// With nothing selected there is no entry to copy into, so the copy adds one, selects it and fills
// both the entry and the working copy.
TEST_F(PersonalityListTest, CopyingATrunkedPersonalityIntoAnEmptyDocumentAddsItsEntry) {
  auto source = mixed_document(1, 0);
  source->mpt_working_copy.personality_data.radio_prompt_language.SetValue(3);
  source->mpt_working_copy.network_params.nw.SetValue(9);
  auto doc = empty_document();
  doc->CopyPersonality(*source);
  ASSERT_EQ(doc->PersonalityCount(), 1);
  EXPECT_EQ(doc->SelectedNumber(), 1);
  EXPECT_EQ(doc->current_kind, C_PERSONALITY::KIND_TRUNKED);
  EXPECT_EQ(doc->directory.personalities_present.GetValue(), 1);
  EXPECT_EQ(doc->mpt_working_copy.personality_data.radio_prompt_language.GetValue(), 3);
  EXPECT_EQ(mpt_entry(*doc, 1).personality_data.radio_prompt_language.GetValue(), 3);
  // The network part stays the entry's own.
  EXPECT_EQ(doc->mpt_working_copy.network_params.nw.GetValue(), 0);
}

// The kinds differ, so the selected entry cannot take the data in place; it becomes an entry of
// the other kind at the same position, and the count and the neighbour stay as they were.
TEST_F(PersonalityListTest, CopyingAConventionalPersonalityReplacesATrunkedSelectedEntry) {
  auto source = mixed_document(1, 1);
  source->SelectPersonality(2);
  ASSERT_EQ(source->current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  source->conv_working_copy.pip_dtmf_overdialing.SetValue(1);
  auto doc = mixed_document(2, 0);
  doc->SelectPersonality(2);
  doc->CopyPersonality(*source);
  ASSERT_EQ(doc->PersonalityCount(), 2);
  EXPECT_EQ(doc->directory.Entry(0)->kind, C_PERSONALITY::KIND_TRUNKED);
  // The entry is fetched after the copy, since the object that stood here before was of the other
  // type. The cast below relies on the kind just asserted.
  const C_PERSONALITY& entry = *doc->directory.Entry(1);
  ASSERT_EQ(entry.kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(static_cast<const C_CONV_PERSONALITY&>(entry).pip_dtmf_overdialing.GetValue(), 1);
  EXPECT_EQ(doc->current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(doc->SelectedNumber(), 2);
}

TEST_F(PersonalityListTest, StoringAPersonalityFileKeepsTheEntrysNetworkPartAndBlockSizes) {
  auto doc = mixed_document(1, 0);
  C_MPT_PERSONALITY& copy = doc->mpt_working_copy;
  copy.network_params.nw.SetValue(7);
  copy.trunking_options.block_l_size.SetValue(3);
  copy.trunking_options.block_s_size.SetValue(4);
  // Selecting the personality that is already selected still stores the working copy, which gives
  // the entry the 7, 3 and 4 that must survive.
  doc->SelectPersonality(1);  // into the entry
  // What a personality file decodes into the working copy.
  copy.network_params.nw.SetValue(2);
  copy.trunking_options.block_l_size.SetValue(9);
  copy.trunking_options.block_s_size.SetValue(8);
  copy.trunking_options.dyn_regroup_enable.SetValue(1);
  copy.personality_data.radio_prompt_language.SetValue(4);
  // Storing merges in both directions: the network part and block sizes come back from the entry,
  // and everything else checked here goes from the working copy to the entry. The loop below
  // therefore expects the same values in both.
  doc->StoreMptWorkingCopy();
  for (C_MPT_PERSONALITY* p : {&copy, &mpt_entry(*doc, 1)}) {
    EXPECT_EQ(p->network_params.nw.GetValue(), 7);
    EXPECT_EQ(p->trunking_options.block_l_size.GetValue(), 3);
    EXPECT_EQ(p->trunking_options.block_s_size.GetValue(), 4);
    EXPECT_EQ(p->trunking_options.dyn_regroup_enable.GetValue(), 1);
    EXPECT_EQ(p->personality_data.radio_prompt_language.GetValue(), 4);
  }
  EXPECT_EQ(doc->current_kind, C_PERSONALITY::KIND_TRUNKED);
}

TEST_F(PersonalityListTest, StoringAConventionalFileIntoAnEmptyDocumentAddsItsEntry) {
  auto doc = empty_document();
  doc->conv_working_copy.pip_dtmf_overdialing.SetValue(1);
  doc->StoreConvWorkingCopy();
  ASSERT_EQ(doc->PersonalityCount(), 1);
  EXPECT_EQ(doc->SelectedNumber(), 1);
  EXPECT_EQ(doc->directory.Entry(0)->kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(doc->current_kind, C_PERSONALITY::KIND_CONVENTIONAL);
  EXPECT_EQ(doc->directory.personalities_present.GetValue(), 1);
}

// Source and target differ in each field that must be kept (11 against 5, 0x22 against 0x11), so a
// field copied by mistake shows up.
TEST_F(PersonalityListTest, MergingANetworkKeepsTheVotingRecordAndFillsTheFirstNetworkRow) {
  auto other = mixed_document(1, 0);
  C_MPT_PERSONALITY& o = other->mpt_working_copy;
  o.network_params.nw.SetValue(9);
  o.network_params.network_type.SetValue(1);
  o.network_params.length_of_area.SetValue(3);
  o.network_params.length_of_zone.SetValue(2);
  o.network_params.voting.th.SetValue(11);
  o.network_params.item9.SetValue(0x22);
  o.hunt_options.suppress_comprehensive_hunt.SetValue(1);
  o.hunt_options.home_zone.SetValue(4);
  auto doc = mixed_document(1, 0);
  C_MPT_PERSONALITY& w = doc->mpt_working_copy;
  w.network_params.voting.th.SetValue(5);
  w.network_params.item9.SetValue(0x11);
  // With the table emptied, the merge has to create the first row itself before it can fill in
  // type, operator and the two lengths.
  w.network_params.programmer_data.table.DeleteAllRows();
  doc->MergeNetwork(*other);
  EXPECT_EQ(w.network_params.nw.GetValue(), 9);
  EXPECT_EQ(w.network_params.voting.th.GetValue(), 5);
  EXPECT_EQ(w.network_params.item9.GetValue(), 0x11);
  const C_TABLE_PARAM& rows = w.network_params.programmer_data.table;
  ASSERT_GE(rows.GetRowCount(), 1);
  EXPECT_EQ(rows.GetCellValue(0, 0), o.network_params.network_type.GetValue());
  EXPECT_EQ(rows.GetCellValue(0, 1), o.network_params.network_operator_id_h.GetValue());
  EXPECT_EQ(rows.GetCellValue(0, 2), o.network_params.length_of_area.GetValue());
  EXPECT_EQ(rows.GetCellValue(0, 3), o.network_params.length_of_zone.GetValue());
  EXPECT_EQ(w.hunt_options.suppress_comprehensive_hunt.GetValue(), 1);
  EXPECT_EQ(w.hunt_options.home_zone.GetValue(), o.hunt_options.home_zone.GetValue());

  auto conventional = mixed_document(1, 1);
  conventional->SelectPersonality(2);
  // A document has a trunked working copy even while a conventional personality is selected; the
  // merge must leave it alone, so the 1 must not become the other document's 9.
  conventional->mpt_working_copy.network_params.nw.SetValue(1);
  conventional->MergeNetwork(*other);
  EXPECT_EQ(conventional->mpt_working_copy.network_params.nw.GetValue(), 1);
}

// --- validity ---------------------------------------------------------------------------------

TEST_F(PersonalityListTest, AllNetworksValidListsEveryLoadedTrunkedNetworkThatFails) {
  auto doc = valid_document(3, 1);
  // With the conventional personality selected, the trunked entries can be changed directly; none
  // of them has its current contents in the working copy.
  doc->SelectPersonality(4);
  for (int n : {1, 2, 3}) {
    mpt_entry(*doc, n).network_params.nw.SetValue(99);
    // The comparison stores 1 for personalities 1 and 3 and 0 for 2, so of three faulty networks
    // two are listed.
    doc->directory.EntryToChange(n - 1)->network_loaded = n != 2;  // personality 2 is not checked
  }
  C_ERROR_LIST list;
  EXPECT_EQ(doc->AllNetworksValid(&list), 0);
  EXPECT_EQ(fields_listed(list, FIELD::NW), 2);
  EXPECT_EQ(doc->SelectedNumber(), 4);
  EXPECT_EQ(doc->NetworkValid(nullptr), 1);  // a conventional personality has no network part
  doc->SelectPersonality(2);
  // Personality 2 has the loaded word 0 and was skipped above, but the check of the selected
  // personality does not ask for that word.
  EXPECT_EQ(doc->NetworkValid(nullptr), 0);  // the selected one is checked whatever its word

  auto empty = empty_document();
  // With no personality to fail, the answer is 1, and a null error list is accepted.
  EXPECT_EQ(empty->AllNetworksValid(nullptr), 1);
}

// The selected personality 2 is judged by the working copy and the context's word, the others by
// their entries. Personalities 1 and 2 count as loaded and 3 does not, so two faults are listed.
TEST_F(PersonalityListTest, AllPersonalitiesValidListsEveryLoadedPersonalityThatFails) {
  auto doc = valid_document(3, 1);
  doc->SelectPersonality(2);
  for (int n : {1, 3}) mpt_entry(*doc, n).personality_data.radio_prompt_language.SetValue(99);
  doc->mpt_working_copy.personality_data.radio_prompt_language.SetValue(99);  // personality 2
  doc->context.SetPersonalityLoaded(1);
  doc->directory.EntryToChange(0)->personality_loaded = 1;
  doc->directory.EntryToChange(2)->personality_loaded = 0;  // not checked
  C_ERROR_LIST list;
  EXPECT_EQ(doc->AllPersonalitiesValid(13, &list), 0);
  EXPECT_EQ(fields_listed(list, FIELD::RADIO_PROMPT_LANGUAGE), 2);
  EXPECT_EQ(doc->SelectedNumber(), 2);
  EXPECT_EQ(doc->PersonalityValid(13, nullptr), 0);
  doc->SelectPersonality(4);
  EXPECT_EQ(doc->PersonalityValid(13, nullptr), 1);

  auto empty = empty_document();
  EXPECT_EQ(empty->AllPersonalitiesValid(13, nullptr), 1);
}

TEST_F(PersonalityListTest, ValidateChecksEveryPersonalityAndKeepsTheSelection) {
  auto doc = valid_document(2, 1);
  // The document has to pass first, so that the single fault set next is the only cause of the
  // failure.
  EXPECT_EQ(doc->Validate(nullptr), 1);
  // The fault is in an entry that is not selected, so finding it shows that the check goes beyond
  // the working copy, while personality 1 stays selected.
  mpt_entry(*doc, 2).network_params.nw.SetValue(99);
  C_ERROR_LIST list;
  EXPECT_EQ(doc->Validate(&list), 0);
  EXPECT_EQ(fields_listed(list, FIELD::NW), 1);
  EXPECT_EQ(doc->SelectedNumber(), 1);
  EXPECT_EQ(doc->current_kind, C_PERSONALITY::KIND_TRUNKED);
}

}  // namespace
