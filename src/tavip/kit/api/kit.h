// The imaging kit for bitonal pages: everything that an application can call.
//
// Start it with KitStartup and call it from one thread at a time. Images are named by integer
// handles; results below zero are the codes of core/result.h. No entry throws.
#pragma once

#include <tavip/kit/api/areas.h>
#include <tavip/kit/api/barcodes.h>
#include <tavip/kit/api/cleanup.h>
#include <tavip/kit/api/coded_transfer.h>
#include <tavip/kit/api/exchange.h>
#include <tavip/kit/api/files.h>
#include <tavip/kit/api/geometry.h>
#include <tavip/kit/api/images.h>
#include <tavip/kit/api/lifecycle.h>
#include <tavip/kit/api/pixel_access.h>
#include <tavip/kit/api/scaling.h>
#include <tavip/kit/api/shapes.h>
#include <tavip/kit/api/transforms.h>
