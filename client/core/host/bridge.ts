// Loaded on demand: thin wrappers over the injected host bridge.
import { hostBridge, type HostBridge } from './bridgeTypes'

function bridge(): HostBridge {
  const found = hostBridge()
  if (!found) throw new Error('The desktop host bridge is not available')
  return found
}

export function invoke<T = unknown>(
  cmd: string,
  args: Record<string, unknown> = {},
  options?: unknown,
): Promise<T> {
  return bridge().invoke(cmd, args, options) as Promise<T>
}

export function registerCallback(fn: (event: unknown) => void, once = false): number {
  return bridge().registerCallback(fn, once)
}

export function unregisterCallback(id: number): void {
  bridge().unregisterCallback(id)
}
