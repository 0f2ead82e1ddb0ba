#pragma once
// Prefab factories of the debug menu's templates: the list and its four kinds of entry. Fields that
// point at objects of the template are child paths: {"type": "DebugItem", "_title": "Title"}.
namespace af {

void RegisterDebugComponents();

}  // namespace af
