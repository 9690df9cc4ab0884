package com.sdk.tellimax;

/**
 * The rewarded advertisement's callbacks into the game. The game is a library built into the
 * running program; the VM finds these under their exported names.
 */
public final class TellimaxRewardedAdmob {
    static {
        System.loadLibrary("garage");
    }

    private TellimaxRewardedAdmob() {}

    public static native void TellimaxOnRewardADLoaded();
    public static native void TellimaxOnRewardAdFailedToLoad();
    public static native void TellimaxOnUserEarnedReward();
}
