#pragma once
// The owner record that every record and item of one document holds: the way to the document's
// parts, its data-status words and the target version of the next save or radio write.

class C_RADIO_HEADER;
class C_PERSONALITY_DIRECTORY;
class C_MPT_PERSONALITY;
class C_CONV_PERSONALITY;
class C_CODEPLUG;

class CODEPLUG_CONTEXT {
 public:
  C_RADIO_HEADER* header = nullptr;
  C_PERSONALITY_DIRECTORY* directory = nullptr;
  C_MPT_PERSONALITY* mpt_working_copy = nullptr;
  C_CONV_PERSONALITY* conv_working_copy = nullptr;
  C_CODEPLUG* codeplug = nullptr;

  // The codeplug version of the document (its radio header's version byte + 11), and its minor
  // version; 13 and 0 for a context without a header.
  int Version() const;
  int MinorVersion() const;

  int CompleteLoaded() const { return complete_loaded_; }
  int NetworkLoaded() const { return network_loaded_; }
  int PersonalityLoaded() const { return personality_loaded_; }
  int OptionBoardLoaded() const { return option_board_loaded_; }
  int CompleteValid() const { return complete_valid_; }
  int NetworkValid() const { return network_valid_; }
  int PersonalityValid() const { return personality_valid_; }
  int OptionBoardValid() const { return option_board_valid_; }
  void SetCompleteLoaded(int v) { complete_loaded_ = v; }
  void SetNetworkLoaded(int v) { network_loaded_ = v; }
  void SetPersonalityLoaded(int v) { personality_loaded_ = v; }
  void SetOptionBoardLoaded(int v) { option_board_loaded_ = v; }
  void SetCompleteValid(int v) { complete_valid_ = v; }
  void SetNetworkValid(int v) { network_valid_ = v; }
  void SetPersonalityValid(int v) { personality_valid_ = v; }
  void SetOptionBoardValid(int v) { option_board_valid_ = v; }
  void ClearStatusWords();

  // The target codeplug version of the next save or radio write, 13 or 15. It starts at 13, so
  // that an encode before any save or write still writes the offsets of the current layout.
  int EncodeVersion() const { return encode_version_; }
  void SetEncodeVersion(int version) { encode_version_ = version; }

  // Set to 1 by every decode of the own group list (record 0x85), respectively the announcement
  // group list (0xC1), into this document: the decoder has sized the names itself, so the forms'
  // alias-size rule takes the next size it sees as the decoded one, not as an edit, and clears the
  // flag. They describe decodes into this document, not its data: copying a document leaves them.
  int own_group_alias_skip = 1;
  int agl_alias_skip = 1;

 private:
  int complete_loaded_ = 0;
  int network_loaded_ = 0;
  int personality_loaded_ = 0;
  int option_board_loaded_ = 0;
  int complete_valid_ = 0;
  int network_valid_ = 0;
  int personality_valid_ = 0;
  int option_board_valid_ = 0;
  int encode_version_ = 13;
};
