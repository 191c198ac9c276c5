# Every layer is one static library made of the .cpp files of its folder. A layer folder with no
# sources yet becomes an interface target, so the layers above can name it already.
set(KALDORAN_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set(KALDORAN_SANITIZE_FLAGS
    -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)

function(kaldoran_setup_target target)
    target_compile_options(${target} PRIVATE ${KALDORAN_WARNINGS})
    if(KALDORAN_SANITIZE)
        target_compile_options(${target} PRIVATE ${KALDORAN_SANITIZE_FLAGS})
        target_link_options(${target} PRIVATE ${KALDORAN_SANITIZE_FLAGS})
    endif()
endfunction()

function(kaldoran_layer name)
    cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${L_DEPS})
        kaldoran_setup_target(${name})
        # What the fuzz programs reach is instrumented for their coverage. The tests' own code is
        # not: no fuzz program links it.
        if(KALDORAN_FUZZ)
            target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
        endif()
        if(KALDORAN_SANITIZE)
            target_link_options(${name} INTERFACE ${KALDORAN_SANITIZE_FLAGS})
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${L_DEPS})
    endif()
endfunction()
