#pragma once
// The bytes that give an outline's stored forms their structure, each named here once: the native
// file, whose header block and texts stand between lines holding a mark and whose item lines carry
// their fields each after its mark, and the tree records that carry items through the clipboard
// and between outlines. The same bytes mark other fields in the two forms. Titles and links hold
// none of them, and texts none but the level separator.
namespace OutlineMarks {

// Between the titles of an item's path, in the model and in both forms.
inline constexpr char kLevel = '\x01';

// Every mark of either form lies in this range.
inline constexpr char kFirst = '\x02';
inline constexpr char kLast = '\x08';
inline constexpr bool IsMark(char c) { return c >= kFirst && c <= kLast; }

// The native file: a line holding kHeader opens the header block and one closes it, a line holding
// kText opens an item's text and one closes it.
inline constexpr char kHeader = '\x08';
inline constexpr char kText = '\x04';

// The native file's item line: the path, then each field after its mark, in the order below.
namespace Item {
inline constexpr char kLink = '\x02';
inline constexpr char kStatus = '\x05';
inline constexpr char kView = '\x06';
inline constexpr char kBookmark = '\x07';
inline constexpr char kId = '\x08';
inline constexpr char kTimes = '\x04';
}  // namespace Item

// A tree record: the path, then each field after its mark, in the order below; kEnd ends it.
namespace Record {
inline constexpr char kLink = '\x02';
inline constexpr char kText = '\x04';
inline constexpr char kStatus = '\x05';
inline constexpr char kBookmark = '\x06';
inline constexpr char kView = '\x07';
inline constexpr char kId = '\x03';
inline constexpr char kEnd = '\x08';
}  // namespace Record

}  // namespace OutlineMarks
