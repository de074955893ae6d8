# Read by cpack once per generator. The DEB generator puts CPACK_PACKAGE_DESCRIPTION_SUMMARY
# above every component's description; each component's first line is its own summary.
if(CPACK_GENERATOR STREQUAL "DEB")
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
endif()
