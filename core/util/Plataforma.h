#pragma once
// Facts about the computer and its user, in one place for the whole suite.
#include <QString>

namespace Plataforma {
QString NomeComputador();
QString UsuarioSistema();  // the login user (the "Windows user" of the logs)
}
