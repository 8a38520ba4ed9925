package android.app;

import android.content.Context;

/** Stand-in of Android's Activity, the type the app's Java side takes. */
public class Activity extends Context {
}
