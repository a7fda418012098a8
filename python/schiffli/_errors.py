"""The exceptions of the schiffli package."""

from typing import Optional


class _Told:
    """A message that names a file, with the file, the cause and the byte
    offset of any damage apart."""

    def __init__(self, message: str, path: Optional[str] = None,
                 cause: Optional[str] = None, offset: Optional[int] = None):
        super().__init__(message)
        #: The file concerned, as given; None when no file is.
        self.path = path
        #: What went wrong or changed, without the file name.
        self.cause = message if cause is None else cause
        #: The byte offset of the damage in a damaged file; None otherwise.
        self.offset = offset

    def __str__(self) -> str:
        return self.args[0]

    def __reduce__(self):
        return type(self), (self.args[0], self.path, self.cause, self.offset)


class Error(_Told, Exception):
    """Every failure of the package: a message naming the file and the cause.

    Example::

        try:
            schiffli.read("rose.t15")
        except schiffli.Error as e:
            print(e.path, e.cause, e.offset)
    """

    __module__ = "schiffli"


class FileError(Error, OSError):
    """What the command fails with: a file that cannot be read, is damaged, is
    no design or cannot be written, an extension that names no format.

    Example::

        try:
            schiffli.write(design, "/no/such/folder/rose.pat")
        except OSError as e:  # a FileError is an OSError
            print(e)
    """

    __module__ = "schiffli"

    def __init__(self, message: str, path: Optional[str] = None,
                 cause: Optional[str] = None, offset: Optional[int] = None):
        super().__init__(message, path, cause, offset)
        self.filename = path


class UsageError(Error, ValueError):
    """What the command calls a usage error (an unknown setting, a value that is
    no 32-bit integer), and a value that a stitch or a pattern cannot hold.

    Example::

        try:
            schiffli.read("rose.t15", max_stich=100)
        except ValueError as e:  # a UsageError is a ValueError
            print(e)
    """

    __module__ = "schiffli"


class SettingWarning(UserWarning):
    """A setting whose value does not act as given: a 16-bit setting keeps the
    low 16 bits, a value beyond what the T15 converter takes acts as the
    nearest it takes.

    Example::

        with warnings.catch_warnings():
            warnings.simplefilter("error", schiffli.SettingWarning)
            schiffli.write(design, "rose.t15", max_stitch=200)  # raises: acts as 120
    """

    __module__ = "schiffli"


class ConversionWarning(_Told, UserWarning):
    """What a write changed of the design, one warning per kind of change, in
    the words of the command's warnings; and the damage of a machine file that
    read only in part, with the byte offset of its first problem.

    Example::

        with warnings.catch_warnings():
            warnings.simplefilter("error", schiffli.ConversionWarning)
            schiffli.write(design, "rose.t15")  # raises when T15 leaves a stitch out
    """

    __module__ = "schiffli"
