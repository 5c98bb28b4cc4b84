// Sign-in, registration and the signed-in user.
import { get, post } from './endpoint'
import type { Schema } from './records'

export interface AuthAnswer {
  token?: string
  user?: Schema<'User'>
  message?: string
  error?: string
}

export const login = (email: string, password: string) =>
  post<AuthAnswer>('/api/auth/login', { email, password })

export const register = (name: string | null, email: string, password: string) =>
  post<AuthAnswer>('/api/auth/register', { name, email, password })

export const currentUser = () => get<{ user?: Schema<'UserWithSettings'> }>('/api/auth/me')

export const saveUserSetting = (key: string, value: string) =>
  post<Schema<'Success'>>('/api/users/settings', { setting_key: key, setting_value: value })
