# The drawing surfaces the tests and the benchmarks share: the one that logs every call, the one
# that paints each line on its own, and the view's picture drawn through every point.
include_guard(GLOBAL)

add_library(recording_dc STATIC ${CMAKE_CURRENT_LIST_DIR}/RecordingDC.cpp)
target_include_directories(recording_dc PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(recording_dc PUBLIC platform)
sweepdemo_warnings(recording_dc)

add_library(every_line_dc STATIC ${CMAKE_CURRENT_LIST_DIR}/EveryLineDC.cpp)
target_include_directories(every_line_dc PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(every_line_dc PUBLIC platform_qt_dc)
sweepdemo_warnings(every_line_dc)

add_library(every_point_drawing STATIC ${CMAKE_CURRENT_LIST_DIR}/EveryPointDrawing.cpp)
target_include_directories(every_point_drawing PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(every_point_drawing PUBLIC view document recording_dc)
sweepdemo_warnings(every_point_drawing)
