// Run-time helpers the page must carry although no C code names them to the linker: SDL's web audio
// resumes the browser's audio on the first touch or key with autoResumeAudioContext, and calls its
// callbacks through dynCall. Without them the page stops when the sound starts.
mergeInto(LibraryManager.library, {
  antfeast_page_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  antfeast_page_helpers: function () {}
});
