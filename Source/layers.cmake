# The layers of the program, bottom to top: the directories under Source/ that make each layer,
# the layers whose headers it and its users may include (USES), and those only it may include
# (PRIVATE_USES). Source/CMakeLists.txt builds one library per layer from this, and
# tools/check_layers.cmake checks every include line against it.
#
#   platform  operating-system services: serial port, file system
#   services  byte cursor, message service, the shared numbers, field numbers, configuration
#             record, error status, busy sections
#   model     value items, records, personalities, the field dictionary, the model's observer
#   radio     serial link, radio protocol, radio image, codeplug files
#   kit       the window-object kit (generic: it knows nothing of codeplugs or the application)
#   forms     window base, forms, field editors
#   app       application shell, main window, window table
set(KPV_LAYERS platform services model radio kit forms app)

set(KPV_LAYER_platform_DIRECTORIES platform)

set(KPV_LAYER_services_DIRECTORIES services)
set(KPV_LAYER_services_PRIVATE_USES platform)

set(KPV_LAYER_model_DIRECTORIES params records personality)
set(KPV_LAYER_model_USES services)

set(KPV_LAYER_radio_DIRECTORIES radio)
set(KPV_LAYER_radio_USES model platform)

set(KPV_LAYER_kit_DIRECTORIES kit)
set(KPV_LAYER_kit_USES platform)

set(KPV_LAYER_forms_DIRECTORIES forms)
set(KPV_LAYER_forms_USES kit radio)

set(KPV_LAYER_app_DIRECTORIES app)
set(KPV_LAYER_app_USES forms)

# The directories whose headers the users of these layers see: each layer's own and those of the
# layers it uses.
function(kpv_layers_visible out)
  set(dirs)
  foreach(layer ${ARGN})
    kpv_layers_visible(used_dirs ${KPV_LAYER_${layer}_USES})
    list(APPEND dirs ${KPV_LAYER_${layer}_DIRECTORIES} ${used_dirs})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# The directories whose headers a layer's own sources may include.
function(kpv_layer_allowed layer out)
  kpv_layers_visible(dirs ${layer} ${KPV_LAYER_${layer}_PRIVATE_USES})
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()
