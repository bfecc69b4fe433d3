# Precompiled headers: most of a compile of this suite is Qt's headers parsed
# again. Four headers are compiled once each and every target reuses the one
# that fits it (GCC only; -DLX_PCH=OFF builds without):
#   lxpch_coeur     Qt Core, for the libraries and programs without
#                   windows (they still cannot include a widget by mistake);
#   lxpch_fenetres  Core, Gui and Widgets, for those with windows;
#   lxpch_essais    the same and Qt Test, for the tests;
#   lxpch_outils    as lxpch_fenetres, for the programs with windows that are
#                   neither the product nor tests (pilots, captures, benches).
# A header is reused only under the macros of its own compile: each links the
# fewest Qt libraries of its family (a QT_XML_LIB defined for the header and
# not for its user would make GCC set the header aside and parse it all). Product
# code is compiled with QT_NO_CAST_FROM_ASCII (lx_textes_explicites), the tests
# without, hence the two families. The headers are named <...> so that the
# generated cmake_pch.hxx holds no path of this clone (the compiler cache is
# shared between clones). lx_precompile_tout() applies them at the end of the
# configuration to every target, including those declared later by anyone.
# GCC's compiled header is not reproducible (two compiles of the same header
# differ byte for byte), so the compiler cache is what makes fresh clones agree:
# the header's own compile is found in the shared cache (its command and the
# generated cmake_pch.hxx hold no path of the clone), the very same compiled
# header comes out, and every compile that uses it is found in turn.
# scripts/cache_compilateur sets what ccache needs for that (the sloppiness
# for the header's macros and dates, the inode cache).
option(LX_PCH "Precompiled Qt headers (GCC)" ON)

set(LX_PCH_COEUR
  <QString> <QStringList> <QList> <QHash> <QMap> <QSet> <QByteArray> <QFile> <QDir> <QFileInfo>
  <QRegularExpression> <QDateTime> <QDate> <QTextStream> <QCoreApplication> <QElapsedTimer>
  <QDirIterator> <QLockFile> <QSaveFile> <QLocale> <functional> <algorithm>)
set(LX_PCH_FENETRES ${LX_PCH_COEUR}
  <QApplication> <QWidget> <QLabel> <QPushButton> <QFrame> <QDialog> <QTimer> <QKeyEvent>
  <QMouseEvent> <QPainter> <QListWidget> <QCheckBox> <QLineEdit> <QTextEdit> <QTextDocument>
  <QPixmap> <QScreen> <QPointer> <QProcess> <QGuiApplication> <QColor> <QFont> <QTextCursor>
  <QRadioButton> <QPlainTextEdit>)
set(LX_PCH_ESSAIS ${LX_PCH_FENETRES} <QtTest> <QTemporaryDir> <QSignalSpy>)

function(lx_pch_cible nom entetes definitions)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/${nom}.cpp CONTENT "// Owner of a precompiled header.\n")
  add_library(${nom} STATIC ${CMAKE_BINARY_DIR}/pch/${nom}.cpp)
  target_link_libraries(${nom} PRIVATE ${ARGN})
  target_compile_definitions(${nom} PRIVATE ${definitions})
  target_precompile_headers(${nom} PRIVATE ${entetes})
endfunction()

if(LX_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  lx_pch_cible(lxpch_coeur "${LX_PCH_COEUR}" QT_NO_CAST_FROM_ASCII Qt6::Core)
  lx_pch_cible(lxpch_fenetres "${LX_PCH_FENETRES}" QT_NO_CAST_FROM_ASCII Qt6::Widgets)
  lx_pch_cible(lxpch_outils "${LX_PCH_FENETRES}" "" Qt6::Widgets)
  if(LX_TESTS)
    lx_pch_cible(lxpch_essais "${LX_PCH_ESSAIS}" "" Qt6::Widgets Qt6::Test)
  endif()
endif()

# Whether <cible> links a Qt library matching <motif> (Widgets|PrintSupport,
# Test), directly or through the suite's libraries.
function(lx_lie cible motif sortie)
  string(MAKE_C_IDENTIFIER "LX_LIE_${motif}_${cible}" cle)
  get_property(connu GLOBAL PROPERTY ${cle} SET)
  if(connu)
    get_property(r GLOBAL PROPERTY ${cle})
    set(${sortie} ${r} PARENT_SCOPE)
    return()
  endif()
  set(r OFF)
  get_target_property(type ${cible} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(liens ${cible} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(liens ${cible} LINK_LIBRARIES)
    get_target_property(liens_i ${cible} INTERFACE_LINK_LIBRARIES)
    list(APPEND liens ${liens_i})
  endif()
  foreach(l ${liens})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
    if(l MATCHES "^Qt6::(${motif})$")
      set(r ON)
    elseif(TARGET ${l} AND NOT l MATCHES "::")
      lx_lie(${l} "${motif}" r2)
      if(r2)
        set(r ON)
      endif()
    endif()
    if(r)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY ${cle} ${r})
  set(${sortie} ${r} PARENT_SCOPE)
endfunction()

# Every target declared under <dossier>, subfolders included (also used by the
# installation target's list of programs).
function(lx_cibles dossier sortie)
  get_property(liste DIRECTORY ${dossier} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(sous DIRECTORY ${dossier} PROPERTY SUBDIRECTORIES)
  foreach(s ${sous})
    lx_cibles(${s} l)
    list(APPEND liste ${l})
  endforeach()
  set(${sortie} ${liste} PARENT_SCOPE)
endfunction()

# The tests' own settings. Their code runs once per test run, and the product
# code it calls is optimised in its own libraries: every target that links Qt
# Test (and the header they share) compiles at -O0. A test's compile is then a third of what
# it was at -O2 (common/tests/tst_zip.cpp: 5.3 s, 2.5 s). Their moc reads the
# project's headers only (cmake/MocLeger.cmake).
function(lx_reglages_essais)
  lx_cibles(${PROJECT_SOURCE_DIR} cibles)
  foreach(c ${cibles})
    get_target_property(type ${c} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    lx_lie(${c} "Test" test)
    if(test)
      target_compile_options(${c} PRIVATE -O0)
      set_property(TARGET ${c} APPEND PROPERTY AUTOMOC_MOC_OPTIONS -DLX_MOC_LEGER) # cmake/MocLeger.cmake
    endif()
  endforeach()
endfunction()

function(lx_precompile_tout)
  if(NOT TARGET lxpch_coeur)
    return()
  endif()
  lx_cibles(${PROJECT_SOURCE_DIR} cibles)
  foreach(c ${cibles})
    get_target_property(type ${c} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR c MATCHES "^lxpch_")
      continue()
    endif()
    get_target_property(sans ${c} DISABLE_PRECOMPILE_HEADERS)
    if(sans)
      continue()
    endif()
    get_target_property(definitions ${c} COMPILE_DEFINITIONS)
    lx_lie(${c} "Widgets|PrintSupport" widgets)
    lx_lie(${c} "Test" test)
    if("QT_NO_CAST_FROM_ASCII" IN_LIST definitions)
      if(widgets)
        set(pch lxpch_fenetres)
      else()
        set(pch lxpch_coeur)
      endif()
    elseif(widgets AND test AND TARGET lxpch_essais)
      set(pch lxpch_essais)
    elseif(widgets)
      set(pch lxpch_outils)
    else()
      continue()
    endif()
    target_precompile_headers(${c} REUSE_FROM ${pch})
    # The moc outputs are included by the .cpp files: what is left in the
    # target's mocs_compilation.cpp is nothing, or the moc of a test's helper
    # header, cheaper to compile than the header is to load.
    get_target_property(automoc ${c} AUTOMOC)
    if(automoc)
      get_target_property(rep ${c} BINARY_DIR)
      set_source_files_properties(${rep}/${c}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${c}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
