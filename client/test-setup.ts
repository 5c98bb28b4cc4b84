// Unit tests run with every area registered with the shell, as the client does at start-up.
import { shell } from '@core/shell'
import { installAreas } from './areas'

installAreas(shell)
