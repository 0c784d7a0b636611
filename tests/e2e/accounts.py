"""Tests make device nodes, give files to other accounts and act as them, as they do as root. scripts/private-lan
gives a plain user's tests what it can of that; where a call fails for want of it, the test is skipped with the line
that says why, and how to run it."""

import errno
import functools
import os
import stat
import subprocess

import pytest

DEVICE_NODES = "LUMIVESTA_NO_DEVICE_NODES"
OTHER_ACCOUNTS = "LUMIVESTA_NO_OTHER_ACCOUNTS"
TESTS = os.getpid()


def _skip(needs):
    line = os.environ[needs]
    if os.getpid() == TESTS:
        pytest.skip(line)
    # A child that the test forked: its parent learns of it as of any child that failed.
    print(line, flush=True)
    os._exit(1)


def _judged(call, needs, applies=lambda *_, **__: True):
    @functools.wraps(call)
    def judging(*arguments, **options):
        try:
            return call(*arguments, **options)
        except OSError as failure:
            if failure.errno in (errno.EPERM, errno.EINVAL) and needs in os.environ and applies(*arguments, **options):
                _skip(needs)
            raise
    return judging


def install():
    """Lets every such call of the tests' own, and every child started as another account, skip its test."""
    if DEVICE_NODES in os.environ:
        os.mknod = _judged(os.mknod, DEVICE_NODES,
                          lambda _path, mode=0o600, *_, **__: stat.S_ISCHR(mode) or stat.S_ISBLK(mode))
    if OTHER_ACCOUNTS in os.environ:
        for name in ("chown", "lchown", "fchown", "setuid", "setgid", "seteuid", "setegid", "setreuid", "setregid",
                     "setresuid", "setresgid", "setgroups", "initgroups"):
            setattr(os, name, _judged(getattr(os, name), OTHER_ACCOUNTS))
        started = subprocess.Popen.__init__

        def starting(self, *arguments, user=None, group=None, extra_groups=None, **options):
            try:
                started(self, *arguments, user=user, group=group, extra_groups=extra_groups, **options)
            except (OSError, subprocess.SubprocessError):
                if user is None and group is None and extra_groups is None:
                    raise
                _skip(OTHER_ACCOUNTS)
        subprocess.Popen.__init__ = starting
