// The stand-ins add their sources through their own .cmake files; this unit anchors the library.
namespace og::kit {
const char* standInNotice() { return "stand-in for a platform package"; }
}  // namespace og::kit
