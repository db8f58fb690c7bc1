# Precompiled headers. The standard, Qt and GoogleTest headers that nearly
# every file of a Qt library or a test program includes are compiled once
# for each kind of target (Qt libraries, test programs, Qt test programs) by
# a small target of its own, and every target of that kind reuses them.
# They must be made with the flags of the files that use them: libraries are
# compiled position-independent (-fPIC), programs as position-independent
# executables (-fPIE), and whatever links Qt gets -fPIC from Qt.

set(VELMORA_STANDARD_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <limits> <map> <memory> <optional>
  <set> <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <vector>)
set(VELMORA_QT_HEADERS
  <QString> <QWidget> <QDialog> <QPainter> <QImage> <QPushButton> <QLineEdit> <QLabel> <QComboBox>
  <QBoxLayout> <QGroupBox>)
set(VELMORA_TEST_HEADERS <gtest/gtest.h>)

# velmora_reuse_precompiled_headers(<target> <QT_LIBRARY|TEST|QT_TEST>)
function(velmora_reuse_precompiled_headers target kind)
  set(donor VelmoraPrecompiled_${kind})
  if(NOT TARGET ${donor})
    velmora_add_precompiled_header_donor(${donor} ${kind})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

function(velmora_add_precompiled_header_donor donor kind)
  set(headers ${VELMORA_STANDARD_HEADERS})
  set(libs)
  if(kind MATCHES "QT")
    list(APPEND headers ${VELMORA_QT_HEADERS})
    list(APPEND libs Qt6::Widgets)
  endif()
  if(kind MATCHES "TEST")
    list(APPEND headers ${VELMORA_TEST_HEADERS})
    list(APPEND libs GTest::gtest)
  endif()
  add_library(${donor} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeaderDonor.cpp)
  target_link_libraries(${donor} PRIVATE ${libs})
  velmora_apply_conventions(${donor})
  if(kind MATCHES "TEST")
    velmora_apply_test_conventions(${donor})
    set_target_properties(${donor} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${donor} PRIVATE -fPIE)
  endif()
  # Clang stamps the headers' times into the precompiled header: a fresh
  # checkout would make a different one, and ccache would miss all its users.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${donor} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  endif()
  target_precompile_headers(${donor} PRIVATE ${headers})
endfunction()
