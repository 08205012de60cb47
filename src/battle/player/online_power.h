#pragma once

/// The saved player's power in online battles: the online character's, and that of the strongest online weapon with its
/// collection bonus.
int OnlinePower();
