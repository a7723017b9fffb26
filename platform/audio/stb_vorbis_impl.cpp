// The one place the Vorbis decoder's code is compiled; everyone else includes it header-only.
#include <stb_vorbis.h>
