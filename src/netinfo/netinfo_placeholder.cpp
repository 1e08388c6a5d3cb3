// replaced by local address detection
