package com.qx5.player;

import android.app.Activity;

/** Stand-in of the game's Android player: it publishes the running activity. */
public class PlayerActivity extends Activity {
    public static Activity currentActivity = new PlayerActivity();
}
