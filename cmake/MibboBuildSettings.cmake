# The values that depend on the build and that the game passes to the platform shell. They live
# here only, as cache variables, and reach the code through the generated platform/BuildSettings.h.
set(MIBBO_STORE_LINK "market://details?id=com.zaffo.mibbohospital" CACHE STRING
  "The application's store page (rating prompts, the share text)")
set(MIBBO_SUPPORT_EMAIL "support@zaffo.com" CACHE STRING "The maker's support e-mail address")
set(MIBBO_SOCIAL_APP_ID "1409184639343385" CACHE STRING "The social network's application id")
set(MIBBO_PARENTS_PAGE_KEY "mibbo-hospital-android" CACHE STRING
  "The service key of the parents' page (sent to the shell, never logged)")
set(MIBBO_PARENTS_PAGE_URL "https://www.zaffo.com/parents/" CACHE STRING "The parents' page")
set(MIBBO_MAKER_PAGE_URL "https://www.facebook.com/zaffogames" CACHE STRING
  "The maker's social page (the title screen's button)")

# Writes BuildSettings.h into the build folder and lets `target` include it.
function(mibbo_build_settings target)
  foreach(name MIBBO_STORE_LINK MIBBO_SUPPORT_EMAIL MIBBO_SOCIAL_APP_ID MIBBO_PARENTS_PAGE_KEY
               MIBBO_PARENTS_PAGE_URL MIBBO_MAKER_PAGE_URL)
    if(${name} MATCHES "[\"\\\\\n]")
      message(FATAL_ERROR "${name} must not hold quotes, backslashes or line breaks")
    endif()
  endforeach()
  set(generated ${CMAKE_BINARY_DIR}/generated)
  configure_file(${CMAKE_SOURCE_DIR}/platform/BuildSettings.h.in ${generated}/platform/BuildSettings.h
    @ONLY)
  target_include_directories(${target} PUBLIC ${generated})
endfunction()
