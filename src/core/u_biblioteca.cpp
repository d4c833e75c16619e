// Library load routine; filled by the core.
