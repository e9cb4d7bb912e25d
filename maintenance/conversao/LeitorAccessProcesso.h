#pragma once
// The Access file read by a process of our own (programs/leitor_access): the library that reads
// Jet pages trusts them, and a damaged page can crash it or keep it reading for ever. In its own
// process either ends that process; here it is the conversion's ordinary failure, with a time
// limit per read and no terminal input.
#include "maintenance/conversao/LeitorAccess.h"

#include <QByteArray>
#include <memory>

// The reader program: Sistema.ini [Conversao] ProgramaLeitorAccess when set, else the one beside
// the running program, else the one of the build.
QString ProgramaLeitorAccess();
// Seconds one read may take: Sistema.ini [Conversao] TempoLeituraAccess, 600 by default.
int TempoLeituraAccessSegundos();

// Opens the file through the reader program (its catalog read at once); raises EvdErro with a
// Portuguese message when the file is missing, not an Access file, or damaged.
std::unique_ptr<TLeitorAccess> AbreLeitorAccessProcesso(const QString& arquivo);

// The stream between the reader program and the conversion.
QByteArray SerializaTabelasAccess(const QStringList& tabelas);
QByteArray SerializaTabelaAccess(const TTabelaAccess& tabela);
QStringList DesserializaTabelasAccess(const QByteArray& dados);
TTabelaAccess DesserializaTabelaAccess(const QByteArray& dados);
