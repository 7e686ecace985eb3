// The filter API: all that an application needs to build, save, load and run chains of filters.
// The bitonal imaging kit and its file formats have a header of their own, <tavip/kit/api/kit.h>.
#pragma once

#include <tavip/analysis/barcode/barcode_detection.h>
#include <tavip/analysis/blank/blank_page_detection.h>
#include <tavip/analysis/orientation/rotation.h>
#include <tavip/analysis/patch_code/binary_patchcode_detection.h>
#include <tavip/analysis/stamp/digital_stamp.h>
#include <tavip/analysis/threshold/threshold.h>
#include <tavip/filters/bitonal/binary_border_removal.h>
#include <tavip/filters/bitonal/binary_crop.h>
#include <tavip/filters/bitonal/binary_deskew.h>
#include <tavip/filters/bitonal/binary_dilation.h>
#include <tavip/filters/bitonal/binary_erosion.h>
#include <tavip/filters/bitonal/binary_halftone_removal.h>
#include <tavip/filters/bitonal/binary_hole_removal.h>
#include <tavip/filters/bitonal/binary_invert.h>
#include <tavip/filters/bitonal/binary_line_removal.h>
#include <tavip/filters/bitonal/binary_noise_removal.h>
#include <tavip/filters/bitonal/binary_scaling.h>
#include <tavip/filters/bitonal/binary_skeleton.h>
#include <tavip/filters/bitonal/binary_smoothing.h>
#include <tavip/filters/bitonal/deskew.h>
#include <tavip/framework/custom_filter.h>
#include <tavip/framework/dib_image.h>
#include <tavip/framework/exceptions.h>
#include <tavip/framework/filter_processor.h>
#include <tavip/framework/ostrem_image.h>
#include <tavip/framework/page_image.h>
#include <tavip/framework/serialization.h>
#include <tavip/framework/strings.h>
#include <tavip/framework/tavm_image.h>
#include <tavip/platform/annotation/storage.h>
