#pragma once

namespace lumivesta {

/// Asks for a file and writes the lights document to it.
void ExportLumivestaLights();

/// Asks for a file and makes it the lights document. The warning in the dialog is the only one.
void ImportLumivestaLights();

}  // namespace lumivesta
