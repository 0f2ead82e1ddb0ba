#pragma once
// Where the files the game writes become durable. On the desktop a finished write is durable already
// (the writers flush it). In a browser the files live in the page's memory and are durable only once
// copied to the browser's storage (IndexedDB), so every writer reports each finished write here and
// the copy starts at once; writes reported while a copy runs are taken by one more copy after it.
namespace af::Durability {

// A write is complete in the file system (a file replaced, a database transaction committed).
void FilesChanged();

}  // namespace af::Durability
