/*
 * Registers NetView as a component, so that scenes can use it.
 */
#include "online/net_view.h"

REGISTER_COMPONENT(NetView)
