// The test server and its small JSON client, with every /api/ answer held to server/openapi.yaml.
import { installAnswerCheck } from './contract.mjs';

export { checkAnswer } from './contract.mjs';

installAnswerCheck();

export * from '../../../../e2e/lib/server.mjs';
