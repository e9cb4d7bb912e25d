#pragma once
// The start-up maintenance: before the program's connection opens, it decides whether the
// program may start (another station maintaining the database stops it), refreshes the stamp
// of a database on another computer, and runs the scheduled maintenance when it is due.
#include <QString>
#include <functional>
#include <memory>

class TvdFormManutencao;
class TvdManutencaoBD;
class TvdConversorAccessFirebird;

class TuvdManutencao {
public:
    TuvdManutencao();
    ~TuvdManutencao();
    TvdFormManutencao& Form() { return *m_form; }
    // Makes a fresh backup named `arquivo` beside the maintenance backups before a conversion;
    // true when it is there.
    static bool CopiaSegurancaAntesConversao(const QString& arquivo);
    // An Access installation not yet tried, of edition 10 or 12, on this computer, is converted
    // to Firebird; false when it was not or the conversion failed. [Backup] ExecutouConversao says
    // "S" from before the run, so a failed run (even one that ended the program) is not tried
    // again; a success puts it back. A preparation error is raised.
    static bool VerificaConversaoAccess();
    static bool ConverteAccessFirebird(int produto);

private:
    std::unique_ptr<TvdFormManutencao> m_form;
};

namespace uvdManutencao {
// False when the program must end: another station maintains the database, the forced
// maintenance ("S") ran, or the database is an Access file.
bool ExecutaManutencaoInicial(const QString& argumento);
// Lets tests and the caller set the engine up (tools, waits) before a run.
void DefinePreparoMotor(std::function<void(TvdManutencaoBD&)> preparo);
// Lets tests set the Access conversion up (the file's reader, isql) before it runs.
void DefinePreparoConversor(std::function<void(TvdConversorAccessFirebird&)> preparo);
}  // namespace uvdManutencao

QString MsgSistemaNaoFuncionaMaisAccess();
QString MsgConversaoRealizada();
