# The tools that make a build quick: ccache for the compiler and lld for the
# linker, when the machine has them. ccache caches files that use
# precompiled headers only when told to be sloppy about what it cannot see
# through them: scripts/run and scripts/test set CCACHE_SLOPPINESS for it.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VELMORA_HAVE_LLD)
if(VELMORA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
