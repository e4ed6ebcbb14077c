/*
 * Builds a container in memory as a tree of directories and objects, then flattens it into blocks
 * and inodes. The record writer turns values and texts into little-endian bytes, both for callers
 * that prepare object contents and for the directory records made here. AddDirectory and AddObject
 * only grow the tree under the root, so no inode or block number exists until Build runs. Build
 * numbers the nodes, makes each node's bytes, assigns blocks and finally fills the image; each
 * pass needs the results of the one before. WriteFile runs Build and stores the image in a single
 * write.
 */
#include "kit/data_file_writer.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "kit/data_file.h"

// Low byte first whatever the host's byte order: 0x05AF is stored as AF 05.
void C_RECORD_WRITER::U16(std::uint16_t v) {
  bytes.push_back(static_cast<std::uint8_t>(v));
  bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

void C_RECORD_WRITER::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Bit 15 of the length word marks wide characters, so the count must stay within 15 bits or it
// would run into that flag. "AB" written wide gives 0x8002, then 41 00 42 00.
void C_RECORD_WRITER::Text(const std::string& text, bool wide) {
  const std::size_t n = std::min<std::size_t>(text.size(), C_DATA_FILE::MAX_TEXT);
  U16(static_cast<std::uint16_t>(n | (wide ? 0x8000 : 0)));
  for (std::size_t i = 0; i < n; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(text[i]));
    if (wide) bytes.push_back(0);
  }
}

// Walks the path from the root and creates each directory that is missing. Empty parts are
// skipped, so a leading "~" changes nothing and an empty path gives the root.
C_DATA_FILE_WRITER::NODE* C_DATA_FILE_WRITER::Directory(const std::string& path) {
  NODE* at = &root_;
  std::string part;
  auto step = [&]() {
    if (part.empty()) return;
    for (auto& child : at->children) {
      if (child.first == part) {
        at = child.second.get();
        part.clear();
        return;
      }
    }
    auto node = std::make_unique<NODE>();
    node->directory = true;
    // The raw pointer is taken before the move empties `node`. It stays valid when the vector of
    // children grows, because the nodes themselves live on the heap.
    NODE* raw = node.get();
    at->children.emplace_back(part, std::move(node));
    at = raw;
    part.clear();
  };
  for (char c : path) {
    if (c == '~') {
      step();
    } else {
      part.push_back(c);
    }
  }
  step();
  return at;
}

void C_DATA_FILE_WRITER::AddDirectory(const std::string& path) { Directory(path); }

void C_DATA_FILE_WRITER::AddObject(const std::string& path, std::int16_t object_id, const std::vector<std::uint8_t>& bytes) {
  const std::size_t last = path.rfind('~');
  // For "~NAME" the directory part is empty, which resolves to the root just as a bare name does.
  NODE* dir = last == std::string::npos ? &root_ : Directory(path.substr(0, last));
  const std::string name = last == std::string::npos ? path : path.substr(last + 1);
  for (auto& child : dir->children) {
    if (child.first == name) {
      child.second->directory = false;
      child.second->object_id = object_id;
      child.second->bytes = bytes;
      return;
    }
  }
  auto node = std::make_unique<NODE>();
  node->object_id = object_id;
  node->bytes = bytes;
  dir->children.emplace_back(name, std::move(node));
}

bool C_DATA_FILE_WRITER::Build(std::vector<std::uint8_t>& out) const {
  constexpr std::size_t B = C_DATA_FILE::BLOCK_SIZE;
  // Number the nodes: the root is inode 0, then depth first in insertion order.
  std::vector<const NODE*> nodes;
  std::map<const NODE*, std::uint32_t> number;
  std::map<const NODE*, const NODE*> parent;
  std::function<void(const NODE*)> collect = [&](const NODE* node) {
    // A node's number equals its index in `nodes`, so the later passes use one index for inode,
    // contents and block map.
    number[node] = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back(node);
    for (const auto& child : node->children) {
      parent[child.second.get()] = node;
      collect(child.second.get());
    }
  };
  collect(&root_);
  // The root is its own parent, so its ".." entry names inode 0.
  parent[&root_] = &root_;
  // Sixteen 64-byte inodes fill four 256-byte blocks; 20 nodes need two such groups.
  const std::size_t inode_blocks = (nodes.size() + 15) / 16;
  // The group table starts at byte 88 of the superblock with two bytes per group; 82 groups end at
  // byte 252, inside the 256-byte block.
  if (inode_blocks > 82) return false;

  // The content of every node: directories list ".", ".." and their children.
  std::vector<std::vector<std::uint8_t>> contents(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const NODE* node = nodes[i];
    if (!node->directory) {
      contents[i] = node->bytes;
      continue;
    }
    C_RECORD_WRITER w;
    auto entry = [&](std::uint32_t inode, std::int16_t id, const std::string& name) {
      // The limit of 82 groups keeps inode numbers below 1312, so in practice the option alone
      // selects the escaped form.
      if (options_.long_inode_numbers || inode >= 0xFFFF) {
        w.U16(0xFFFF);
        w.U32(inode);
      } else {
        w.U16(static_cast<std::uint16_t>(inode));
      }
      w.S16(id);
      w.U16(0);
      w.U16(0);
      w.Text(name, options_.wide_names);
    };
    entry(number.at(node), 0, ".");
    entry(number.at(parent.at(node)), 0, "..");
    for (const auto& child : node->children) {
      entry(number.at(child.second.get()), child.second->directory ? 0 : child.second->object_id, child.first);
    }
    contents[i] = std::move(w.bytes);
  }

  // Blocks: 0 superblock, then the inode blocks (four blocks each), then the objects.
  std::size_t next_block = 1 + inode_blocks * 4;
  std::vector<std::vector<std::uint16_t>> maps(nodes.size());
  std::vector<std::uint16_t> single(nodes.size(), 0), dbl(nodes.size(), 0);
  struct TABLE {
    std::uint16_t block;
    std::vector<std::uint16_t> entries;
  };
  std::vector<TABLE> tables;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const std::size_t count = (contents[i].size() + B - 1) / B;
    if (count > C_DATA_FILE::MAX_OBJECT_BLOCKS) return false;
    for (std::size_t k = 0; k < count; ++k) maps[i].push_back(static_cast<std::uint16_t>(next_block++));
    // The inode names 21 blocks directly, the single table 128 more (up to 149), and the double
    // table reaches the rest through middle tables of 128 entries. An object of 150 blocks thus
    // takes 153: its data, the single table, the double table and one middle table holding one
    // entry.
    if (count > 21) {
      single[i] = static_cast<std::uint16_t>(next_block++);
      std::vector<std::uint16_t> entries(maps[i].begin() + 21, maps[i].begin() + std::min<std::size_t>(count, 149));
      tables.push_back({single[i], entries});
    }
    if (count > 149) {
      dbl[i] = static_cast<std::uint16_t>(next_block++);
      std::vector<std::uint16_t> top;
      for (std::size_t k = 149; k < count; k += 128) {
        const std::uint16_t middle = static_cast<std::uint16_t>(next_block++);
        top.push_back(middle);
        tables.push_back({middle, std::vector<std::uint16_t>(maps[i].begin() + k, maps[i].begin() + std::min(count, k + 128))});
      }
      tables.push_back({dbl[i], top});
    }
    // Block numbers were narrowed to 16 bits above, so an image that passes this limit is rejected
    // before `out` is touched.
    if (next_block > 0xFFFF) return false;
  }

  // Zero filling matters: unused map entries, the link word of free inodes and the tail of a last
  // block are never written afterwards.
  out.assign(next_block * B, 0);
  auto put16 = [&](std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
  };
  std::memcpy(out.data(), C_DATA_FILE::SIGNATURE, std::strlen(C_DATA_FILE::SIGNATURE));
  out[std::strlen(C_DATA_FILE::SIGNATURE)] = 0x1A;
  out[64] = options_.major;
  out[65] = options_.minor;
  put16(66, options_.magic);
  put32(68, options_.time);
  put32(72, options_.time);
  // With 20 nodes the first free inode is 20; when the last group is full there is none, and 0 is
  // stored.
  const std::uint32_t first_free = nodes.size() % 16 ? static_cast<std::uint32_t>(nodes.size()) : 0;
  put16(80, static_cast<std::uint16_t>(first_free >> 16));
  put16(84, static_cast<std::uint16_t>(first_free));
  for (std::size_t k = 0; k < inode_blocks; ++k) put16(88 + 2 * k, static_cast<std::uint16_t>(1 + 4 * k));

  for (std::size_t n = 0; n < inode_blocks * 16; ++n) {
    const std::size_t at = (1 + 4 * (n / 16)) * B + (n % 16) * C_DATA_FILE::INODE_SIZE;
    if (n >= nodes.size()) {  // a free inode: linked to the next one of its block
      const std::uint32_t next = (n % 16 == 15) ? 0 : static_cast<std::uint32_t>(n + 1);
      put16(at + 58, static_cast<std::uint16_t>(next >> 16));
      put16(at + 62, static_cast<std::uint16_t>(next));
      continue;
    }
    put32(at, static_cast<std::uint32_t>(contents[n].size()));
    put32(at + 4, options_.time);
    put32(at + 8, options_.time);
    for (std::size_t k = 0; k < 21 && k < maps[n].size(); ++k) put16(at + 12 + 2 * k, maps[n][k]);
    put16(at + 54, single[n]);
    put16(at + 56, dbl[n]);
    const std::size_t links = nodes[n]->directory ? 2 : 1;  // a directory is named by "." too
    put16(at + 60, static_cast<std::uint16_t>((links & 0x7FFF) | (nodes[n]->directory ? 0x8000 : 0)));
    for (std::size_t k = 0; k < maps[n].size(); ++k) {
      const std::size_t from = k * B;
      // The last block may be partial: 600 bytes take three blocks, the third holding 88.
      const std::size_t piece = std::min(B, contents[n].size() - from);
      std::memcpy(&out[maps[n][k] * B], &contents[n][from], piece);
    }
  }
  for (const TABLE& table : tables) {
    for (std::size_t k = 0; k < table.entries.size(); ++k) put16(table.block * B + 2 * k, table.entries[k]);
  }
  return true;
}

bool C_DATA_FILE_WRITER::WriteFile(const std::string& file_name) const {
  std::vector<std::uint8_t> bytes;
  if (!Build(bytes)) return false;
  std::FILE* f = std::fopen(file_name.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write; its result counts
  // because buffered bytes may fail to reach the disk only then.
  return std::fclose(f) == 0 && ok;
}
