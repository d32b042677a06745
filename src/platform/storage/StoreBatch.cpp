/*
 * Opens a batch on the PlayerPrefs store and ends it once: open_ turns later Commit calls, the
 * destructor's included, into no-ops that answer true.
 */
#include "platform/storage/StoreBatch.h"

#include "platform/storage/PlayerPrefs.h"

StoreBatch::StoreBatch(eKind kind) : kind_(kind) {
  PlayerPrefs::Store().BeginBatch();
}

StoreBatch::~StoreBatch() {
  Commit();
}

bool StoreBatch::Commit() {
  if (!open_) return true;
  open_ = false;
  return PlayerPrefs::Store().EndBatch(kind_ == eKind::EARNING);
}
