// Starts the page: the core's module, then the page in front of it, then the service worker
// that keeps the page's files for use without a connection.

import { Page } from './page';

declare global {
  interface Window {
    lofPage?: Page;
  }
}

async function Start(): Promise<void> {
  const module = await createLofModule();
  performance.mark('lof-module');
  window.lofPage = new Page(module);
  document.body.classList.add('ready');
  performance.mark('lof-ready');
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {
      // Without a service worker the page works as long as it is served.
    });
  }
}

void Start();
