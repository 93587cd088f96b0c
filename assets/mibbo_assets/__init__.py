"""Generator of the Mibbo Hospital resource tree."""
