#!/bin/sh
echo "the stub program started"
