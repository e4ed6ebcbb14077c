#pragma once
// The program's own events, put at the end of the kit's queue to defer work or to tell a window
// what happened. Some come only from objects of the window file, which names them like the code.

// EVENT(NAME, number): the constant EVENT_NAME.
#define KPV_EVENTS(EVENT) \
  EVENT(DATA_MODIFIED, 30000)          /* an accepted edit changed the data */ \
  EVENT(FILE_DIALOG_REFRESH, 30001)    /* a file dialog fills its lists again */ \
  EVENT(FILE_DIALOG_DRIVE, 30002)      /* a file dialog makes its pending drive's item current */ \
  EVENT(FILE_DIALOG_DESCRIPTION, 30357) /* a file dialog reads the description of the file chosen */ \
  EVENT(READ_DONE, 30003)              /* a radio read ended well; the second word is the read mode */ \
  EVENT(READ_FAILED, 30004) \
  EVENT(WRITE_DONE, 30005) \
  EVENT(WRITE_FAILED, 30006) \
  EVENT(REFRESH, 30008)                /* an open form shows its data again */ \
  EVENT(DROP_PLACEHOLDER_ROW, 30009)   /* a table widget drops the record it shows for no rows */ \
  EVENT(SYNC_ROW_HEADER, 30010)        /* a table's row header takes the widget's record count */ \
  EVENT(REDISPLAY_TABLE, 30011) \
  EVENT(CLOSE_CHILD, 30012)            /* close the current child window */ \
  EVENT(VALIDATE_FIELD, 30013)         /* the second word is the field to validate */ \
  EVENT(SPIN_CHANGED, 30014)           /* the second word is the field of the spin that stepped */ \
  EVENT(RETURN_FOCUS, 30015) \
  EVENT(INSERT_ROW, 30016) \
  EVENT(DELETE_ROW, 30017) \
  EVENT(RELEASE_BUTTON, 30018)         /* a left-button release made up by the program */ \
  EVENT(ADD_WINDOW, 30019)             /* centre and add the window the event carries */ \
  EVENT(START_PRINT, 30020) \
  EVENT(DELETE_OLD_MAIN_WINDOW, 30021) /* delete the main window the event carries */ \
  EVENT(PORT_CHANGED, 30022)           /* the second word is the new port index */ \
  EVENT(LANGUAGE_CHANGED, 30023)       /* the event carries the new language code */ \
  EVENT(FORM_OK, 30026) \
  EVENT(FORM_CANCEL, 30027) \
  EVENT(OPEN_VALIDATED, 30028)         /* open the window the event carries once the field is valid */ \
  EVENT(MODEL_CHANGED, 30031) \
  EVENT(SHOW_RANGE, 30032)             /* show the current field's range */ \
  EVENT(INSERT_ROW_AT, 30033) \
  EVENT(SORT_ROWS, 30034) \
  EVENT(PASTE_ROWS, 30035) \
  EVENT(REMOVE_EMPTY_ROWS, 30036)

#define KPV_EVENT_CONSTANT(name, number) constexpr int EVENT_##name = number;
KPV_EVENTS(KPV_EVENT_CONSTANT)
#undef KPV_EVENT_CONSTANT
