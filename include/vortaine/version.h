/* The engine's release, for hosts that check at compile time what they build
 * against. IEngine.GetVersion names the same release at run time: "Vortaine v "
 * followed by VORTAINE_VERSION_TEXT. The build reads its version from here. */
#ifndef VORTAINE_VERSION_H
#define VORTAINE_VERSION_H

#define VORTAINE_VERSION_MAJOR 1
#define VORTAINE_VERSION_MINOR 9
#define VORTAINE_VERSION_PATCH 0
/* The release as the engine names it: major.minor and the letter of the
 * revision ("1.9a"); the patch number counts fixes of the library alone. */
#define VORTAINE_VERSION_TEXT "1.9a"
/* One number that compares releases: 10900 for 1.9.0. */
#define VORTAINE_VERSION (VORTAINE_VERSION_MAJOR * 10000 + VORTAINE_VERSION_MINOR * 100 + VORTAINE_VERSION_PATCH)

#endif
