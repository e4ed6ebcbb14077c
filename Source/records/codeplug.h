#pragma once
// C_CODEPLUG: the codeplug document. There are exactly two: edit_codeplug, which forms show and
// edit, files are read into and saved from and radios are written from; and reference_codeplug,
// the last accepted copy (radio reads are decoded into it first).
//
// A document holds the radio header, the personality directory (the radio-wide records and the
// list of personalities) and one working copy per personality kind, in which the selected
// personality is edited. The list entry is brought up to date from the working copy whenever
// another personality is selected, before the directory is encoded or sized, and by the store
// operations.

#include <cstddef>
#include <cstdint>
#include <string>

#include "params/numeric_param.h"
#include "params/old_record.h"
#include "personality/conv_personality.h"
#include "personality/mpt_personality.h"
#include "records/codeplug_context.h"
#include "records/model_table.h"
#include "records/personality_directory.h"
#include "records/radio_header.h"

class C_CODEPLUG {
 public:
  static constexpr std::size_t MAX_IMAGE = 0x4000;  // bytes an image may hold behind the header

  C_CODEPLUG();
  // A document holding what an image holds (the caller clears and checks the decode flags).
  C_CODEPLUG(const std::uint8_t* image, std::size_t length);
  virtual ~C_CODEPLUG() = default;
  C_CODEPLUG(const C_CODEPLUG&) = delete;
  // Copies the other document whole (header, directory with its personalities, the working copy
  // of the other's current kind).
  C_CODEPLUG& operator=(const C_CODEPLUG& other);

  // --- copies between documents ---------------------------------------------------------------
  void CopyNetwork(C_CODEPLUG& other);
  void CopyPersonality(C_CODEPLUG& other);
  void CopyMptPersonality(C_CODEPLUG& other);
  void CopyConvPersonality(C_CODEPLUG& other);
  void MergeNetwork(C_CODEPLUG& other);
  void StoreMptWorkingCopy();
  void StoreConvWorkingCopy();

  // --- the personality list -------------------------------------------------------------------
  int PersonalityCount() const { return directory.Count(); }
  int SelectedNumber() const { return directory.SelectedNumber(); }
  void SelectPersonality(int n);
  void AddMptPersonality(int no_row);
  void AddConvPersonality(int no_row);
  void DeletePersonality(int n);
  void Reset();
  // Stores the working copy of the current kind into the selected entry.
  void StoreCurrentIntoEntry();

  // --- validity -------------------------------------------------------------------------------
  int Validate(C_ERROR_LIST* list);
  int HeaderValid(C_ERROR_LIST* list);
  int NetworkValid(C_ERROR_LIST* list);
  int AllNetworksValid(C_ERROR_LIST* list);
  int PersonalityValid(int version, C_ERROR_LIST* list);
  int AllPersonalitiesValid(int version, C_ERROR_LIST* list);
  void AddOptionalAll();
  void BeforeWrite();

  // --- whole images and file bodies -----------------------------------------------------------
  // Decodes a radio image (image byte 0 is the radio header) of `length` bytes. The caller has
  // cleared decode_abort and personality_overflow, and checks them afterwards.
  void DecodeImage(const std::uint8_t* image, std::size_t length);
  void DecodeHeader(C_CURSOR& cursor);
  void DecodeDirectory(C_CURSOR& cursor);
  void DecodeNetworkBody(const std::uint8_t* body, std::size_t length, const std::string& version_text);
  void DecodeMptPersonalityBody(const std::uint8_t* body, std::size_t length, const std::string& version_text);
  void DecodeConvPersonalityBody(const std::uint8_t* body, std::size_t length, const std::string& version_text);
  void StoreImportedNetwork();
  // Imports of the records of the older file formats 512 and 768 (the format's number): the
  // working copy (the trunked one for a network record, the current kind's for a personality
  // record) is cleared of its optional records, filled from the old record, and stored.
  void ImportOldNetwork(OLD_RECORD record, int format);
  void ImportOldPersonality(OLD_RECORD record, int format);
  void MatchDealerRows(C_MPT_PERSONALITY& personality);
  // Loads an option-board body: row count, column count, then rows x columns bytes.
  void LoadOptionBoard(const std::uint8_t* body, std::size_t length);

  // Encode into a zero-filled buffer; false when the buffer was too small (nothing is valid then).
  bool EncodeImage(std::uint8_t* image, std::size_t length, int target);
  void EncodeHeader(C_CURSOR& cursor, int target);
  void EncodeDirectory(C_CURSOR& cursor, int target);
  bool EncodeNetworkBody(std::uint8_t* body, std::size_t length);
  bool EncodePersonalityBody(std::uint8_t* body, std::size_t length);
  int PersonalityAreaSize(int version, bool with_headers);
  int ImageSize(bool with_headers);
  bool PersonalityFits();

  // The memory layout of an encode at a target version: image_layout of edit_codeplug's model.
  // The directory lies behind its header length; image byte 0 at its base + RADIO_HEADER_GAP.
  const MEMORY_LAYOUT& EncodeLayout(int target) const;
  // The directory's image offset for an encode at a target version (70 or 72).
  int EncodeDirectoryOffset(int target) const { return EncodeLayout(target).header_length; }

  CODEPLUG_CONTEXT context;
  C_RADIO_HEADER header;
  C_PERSONALITY_DIRECTORY directory;
  int current_kind = C_PERSONALITY::KIND_TRUNKED;
  C_MPT_PERSONALITY mpt_working_copy;
  C_CONV_PERSONALITY conv_working_copy;
  // The kind of the next new personality: 1 conventional, 0 trunked.
  C_BYTE_PARAM personality_type;
  C_BYTE_PARAM* const count_item;

 private:
  // Steps shared by the copy and store operations: make sure a personality is selected, and that
  // the selected entry is of the wanted kind. Answers the selected entry.
  C_PERSONALITY& SelectedEntryOfKind(int kind);
  // The working copy of the current kind.
  C_PERSONALITY& CurrentWorkingCopy();
  // Stores the working copy and context words 7 and 8 (the loaded words) into the selected entry.
  void StoreSelectedEntry();
  void LoadEntry(int n);
};

extern C_CODEPLUG edit_codeplug;
extern C_CODEPLUG reference_codeplug;

// What a load must put back besides the document it decoded into: the current codeplug version
// (edit_codeplug's header, which every header decode changes), the radio family (which no
// document holds) and the decode flags (the abort with its reason and the personality overflow),
// which every decode starts afresh. Restore puts back each as it was saved, set or clear.
struct C_LOAD_STATE {
  int version;
  int minor_version;
  int family;
  bool aborted;
  std::string abort_reason;
  bool overflow;
  static C_LOAD_STATE Save();
  void Restore() const;
};

// The number in a file's version text, from its fifth character: optional blanks and a sign,
// then decimal digits up to the first other character; 0 without digits.
int version_text_value(const std::string& text);
