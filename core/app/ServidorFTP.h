#pragma once
// The FTP host the communication program sends to: the maker's, or the internal test host
// while the internal test environment is on. Both come from Sistema.ini [Servidores]
// (FTP and FTPTesteInterno).
#include <QString>

void DefineServidorFTP(bool ambienteTeste);
const QString& ServidorFTP();
