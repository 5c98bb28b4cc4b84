// Injected by the desktop host at document start into the top frame of its web view.
// The page reaches the host only through this object:
//   __TARNEL__.invoke(cmd, args, options)   -> Promise of the command's answer (rejects with an Error)
//   __TARNEL__.registerCallback(fn, once)   -> callback id that host events can name
//   __TARNEL__.unregisterCallback(id)
// Commands the page may call: update_tray_timer {label, timeString, activeCount},
// deep_link_get_current {} -> string[] | null, event_listen {event, target, handler} -> listener id,
// event_unlisten {event, eventId}, event_emit {event, payload}, app_get_name, app_get_version,
// app_get_identifier, window_is_visible, window_is_focused, window_title, window_inner_size.
// Events are delivered to the registered callback as {event, id, payload}; the host raises
// "deep-link-new-url" with the list of URLs each time the system opens tarnel:// links.
(() => {
  if (window.__TARNEL__) return;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tarnel;
  const callbacks = new Map();
  let nextCallId = 1;
  let nextCallbackId = 1;

  const bridge = {
    invoke(cmd, args = {}, options = undefined) {
      void options;
      if (!channel) return Promise.reject(new Error('host bridge is not available'));
      const message = { id: nextCallId++, cmd: String(cmd), args: args === undefined ? {} : args };
      return channel.postMessage(message).catch((error) => {
        throw error instanceof Error ? error : new Error(String(error));
      });
    },
    registerCallback(fn, once = false) {
      const id = nextCallbackId++;
      callbacks.set(id, { fn, once: Boolean(once) });
      return id;
    },
    unregisterCallback(id) {
      callbacks.delete(id);
    },
    // Called by the host: delivers one event to the callback of one listener.
    _dispatch(handlerId, event) {
      const entry = callbacks.get(handlerId);
      if (!entry) return;
      if (entry.once) callbacks.delete(handlerId);
      try {
        entry.fn(event);
      } catch (error) {
        console.error('Host event handler failed:', error);
      }
    },
  };
  Object.freeze(bridge);
  Object.defineProperty(window, '__TARNEL__', { value: bridge, enumerable: false, configurable: false, writable: false });
})();
