// The moves every manager makes on its table of records (a std::vector of
// records with an ID, most with a Name and a Group): adding a record before
// the GL or AL object it will name exists, finding the first record of a
// name or identifier, and removing records with the last one moving into the
// freed place, so that the order of the others is the one the slots promise.
#ifndef VT_CORE_RECORD_TABLE_H
#define VT_CORE_RECORD_TABLE_H

#include <stddef.h>
#include <stdint.h>

#include <utility>
#include <vector>

#include "core/guarded.h"

namespace vt {

// Appends rec; false, with the table as it was, when there is no memory for
// it. A creator adds its record this way first and makes its object after,
// so that running out of memory leaves no object without a record.
template <class Rec>
bool AddRecord(std::vector<Rec>& table, Rec&& rec) noexcept {
  return Guarded(false, [&] {
    table.push_back(std::move(rec));
    return true;
  });
}

// The place of the first record of that name, or -1.
template <class Rec, class Name>
int32_t IndexNamed(const std::vector<Rec>& table, const Name& name) {
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].Name == name) return static_cast<int32_t>(i);
  return -1;
}

// The place of the first record with that identifier, or -1.
template <class Rec, class ID>
int32_t IndexOfID(const std::vector<Rec>& table, ID id) {
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].ID == id) return static_cast<int32_t>(i);
  return -1;
}

// The first record of that name, or null.
template <class Rec, class Name>
Rec* FirstNamed(std::vector<Rec>& table, const Name& name) {
  int32_t i = IndexNamed(table, name);
  return i < 0 ? nullptr : &table[static_cast<size_t>(i)];
}
template <class Rec, class Name>
const Rec* FirstNamed(const std::vector<Rec>& table, const Name& name) {
  int32_t i = IndexNamed(table, name);
  return i < 0 ? nullptr : &table[static_cast<size_t>(i)];
}

// The identifier of the first record of that name (as R), or notFound.
template <class Rec, class Name, class R>
R IDNamed(const std::vector<Rec>& table, const Name& name, R notFound) {
  const Rec* rec = FirstNamed(table, name);
  return rec ? static_cast<R>(rec->ID) : notFound;
}

// The first record with that identifier, or null.
template <class Rec, class ID>
Rec* FirstWithID(std::vector<Rec>& table, ID id) {
  int32_t i = IndexOfID(table, id);
  return i < 0 ? nullptr : &table[static_cast<size_t>(i)];
}
template <class Rec, class ID>
const Rec* FirstWithID(const std::vector<Rec>& table, ID id) {
  int32_t i = IndexOfID(table, id);
  return i < 0 ? nullptr : &table[static_cast<size_t>(i)];
}

// Removes the record at index: the last record moves into its place.
template <class Rec>
void RemoveRecordAt(std::vector<Rec>& table, size_t index) {
  if (index + 1 != table.size()) table[index] = std::move(table.back());
  table.pop_back();
}

// Removes the first record with that identifier as RemoveRecordAt does;
// false when the table holds none.
template <class Rec, class ID>
bool RemoveFirstWithID(std::vector<Rec>& table, ID id) {
  int32_t i = IndexOfID(table, id);
  if (i < 0) return false;
  RemoveRecordAt(table, static_cast<size_t>(i));
  return true;
}

// Calls removeAt(i) for every record of the group (every record for -1),
// which removes it as RemoveRecordAt does: the record moved into place i is
// looked at next, so each record is visited once, the moved ones included.
template <class Rec, class RemoveAt>
void RemoveGroup(std::vector<Rec>& table, int32_t group, RemoveAt removeAt) {
  for (size_t i = 0; i < table.size();) {
    if (group == -1 || table[i].Group == group)
      removeAt(i);
    else
      ++i;
  }
}

// The same when a record needs nothing more than its removal.
template <class Rec>
void RemoveGroup(std::vector<Rec>& table, int32_t group) {
  RemoveGroup(table, group, [&table](size_t i) { RemoveRecordAt(table, i); });
}

}  // namespace vt

#endif
