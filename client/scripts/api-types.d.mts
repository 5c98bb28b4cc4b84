export declare const DOCUMENT: URL
export declare const TARGET: string
export declare function generate(url?: URL): Promise<string>
export declare function isStale(url?: URL, target?: string): Promise<boolean>
