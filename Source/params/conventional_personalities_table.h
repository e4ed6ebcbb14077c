#pragma once
// The channel list of a conventional personality (CONVENTIONAL_PERSONALITIES): one row per
// channel with its channel number, receive and transmit frequencies, flags, PL codes and alias.
// Columns 0 to 15 are stored in the personality's root record (10 bytes a row) and column 16, the
// alias, in its alias record. The frequencies are not stored as such: each row holds a channel
// count and a spacing code per direction, and the two frequency items of the table turn them
// into hertz and back, so that columns 1 and 2 read and write frequencies through the table.
//
// The list holds 16 channels, or 4 on radios of family 8. The grid always has room for 16 rows;
// the family decides how many of them count: a row count above the family's capacity reads as an
// empty list, and decoding one abandons the decode.

#include <cstddef>
#include <cstdint>

#include "params/converted_param.h"
#include "params/table_param.h"

class C_CONVENTIONAL_PERSONALITIES_TABLE : public C_LIST_TABLE<16, 17> {
 public:
  static constexpr int MAX_ROWS_FAMILY_8 = 4;
  static constexpr int MAX_ALIAS_LENGTH = 14;
  static constexpr int STORED_ROW_BYTES = 10;  // columns 0 to 15 of a row in the root record
  static constexpr int OLD_512_ENTRY_BYTES = 28;
  static constexpr int OLD_768_ENTRY_BYTES = 32;

  enum COLUMN {
    CHANNEL_NUMBER = 0,
    RX_COUNT = 1,  // read and written as the receive frequency
    TX_COUNT = 2,  // read and written as the transmit frequency
    DATA_CHANNEL = 3,
    MONITOR = 4,
    TX_POWER = 5,
    PL_ENABLE = 6,
    CHAN_SPACE = 7,
    UNNAMED_8 = 8,
    UNNAMED_9 = 9,
    TX_BUSY_CHAN = 10,
    TX_SPACING = 11,
    RX_SPACING = 12,
    PL_LOCK = 13,
    TX_PL = 14,
    RX_PL = 15,
    ALIAS = 16,
    LAST_STORED = RX_PL,
  };

  C_CONVENTIONAL_PERSONALITIES_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field);

  // The number of channels the loaded radio family allows: 4 for family 8, else 16.
  static int CapacityForFamily(int family);
  int Capacity() const;

  // --- the item interface -------------------------------------------------------------------
  int GetRowCount() const override;
  std::string GetCellText(int row, int column) const override;
  int GetCellValue(int row, int column) const override;
  void SetCellText(const std::string& text, int row, int column) override;
  void SetCellValue(int value, int row, int column) override;
  // Every cell checks itself (Check of the table runs this for every cell of every used row).
  int CheckCell(int row, int column, bool report) override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int CheckItem(bool report = true) override;
  // The frequency columns are named by their frequencies' fields (DCONV_PERS_RX, DCONV_PERS_TX).
  int GetColumnField(int column) const override;

  // --- table operations ---------------------------------------------------------------------
  void DecodeColumnsFromRow(int first_column, C_CURSOR& cursor, int first_row) override;
  void DecodeColumns(int first_column, int last_column, C_CURSOR& cursor, int create) override;
  // A first row is refused, saying why, when a frequency's range holds no channel.
  int InsertRow(int position) override;
  void CreateRow(int row) override;
  void ResetRow(int row) override;

  // The stored count and spacing cells, for the frequency items: the cell operations of the
  // plain table on rows within the family's capacity.
  int GetCellValueByFamily(int row, int column);
  void SetCellValueByFamily(int value, int row, int column);

  // Gives every used row's alias the new maximum length (longer aliases are cut).
  void SetAliasLength(int length);
  // CONV_ALIAS_LENGTH as a usable width: its value, kept within 0..14.
  int AliasLength() const;
  // The aliases of every used row, each in exactly `width` bytes (zero-filled behind the text).
  void EncodeAliases(C_CURSOR& cursor, int width) const;

  // Fill the used rows (the owner has set the row count) from the channel entries of an older
  // personality record: 28-byte entries of seven, or 32-byte entries of eight, 32-bit
  // little-endian values. Only entries that lie wholly inside `size` bytes are read; the row
  // count is lowered to the rows filled. A frequency comes in as the channel nearest it, and one
  // that no channel count reaches fails the list's check (see SetCellFrequency).
  void ImportOld512(const std::uint8_t* entries, std::size_t size);
  void ImportOld768(const std::uint8_t* entries, std::size_t size);

  // CONV_ALIAS_LENGTH: the length of every alias, 0..14.
  C_BYTE_PARAM conv_alias_length;
  // DCONV_PERS_RX and DCONV_PERS_TX: the frequencies of columns 1 and 2.
  C_CHANNEL_FREQUENCY_PARAM receive_frequency;
  C_CHANNEL_FREQUENCY_PARAM transmit_frequency;

 private:
  bool RowInCapacity(int row) const { return row >= 0 && row < Capacity(); }
  // The frequency item behind a column, or null for the other columns.
  const C_CHANNEL_FREQUENCY_PARAM* FrequencyOf(int column) const;
  C_CHANNEL_FREQUENCY_PARAM* FrequencyOf(int column);
  // Refuses a stored row count above the family's capacity, abandoning the decode.
  bool DecodableFamilyCount();
  void ImportOld(const std::uint8_t* entries, std::size_t size, int entry_bytes, bool with_data_channel);
};
