// Missions and menus add their sources through their own .cmake files; this unit anchors the library.
namespace og::flow {
const char* libraryName() { return "flow"; }
}  // namespace og::flow
