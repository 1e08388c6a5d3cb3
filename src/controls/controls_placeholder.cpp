// replaced by the IP address edit control
