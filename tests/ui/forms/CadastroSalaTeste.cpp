/*
 * Lets a test play the user of an entry form: exec counts the opening and runs the static script,
 * which can call Grava to insert, change or delete the room that the mode and key set beforehand
 * select. Grava ends by passing the code to AoGravar, if one is set.
 */
#include "CadastroSalaTeste.h"

#include "core/app/RegistroFormularios.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"

#include <QSqlQuery>
#include <QVariant>

MIREL_REGISTRA_FORM(TfmrCadSalaTeste);

void TfmrCadSalaTeste::Grava(TvdConnection& conexao, int numero, const QString& nome) {
    if (m_modo == QLatin1Char('I')) {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT NEXT VALUE FOR SEQ_EMRSALA FROM RDB$DATABASE"));
        q.next();
        m_codigo = q.value(0).toString();
        conexao.ExecutaComando(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa) VALUES (%1, %2, %3, 0)")
                                   .arg(m_codigo, QString::number(numero), TextoSQL(nome)));
    } else if (m_modo == QLatin1Char('A')) {
        conexao.ExecutaComando(QStringLiteral("UPDATE emrSala SET nuSala = %1, nmSala = %2 WHERE cdSala = %3")
                                   .arg(QString::number(numero), TextoSQL(nome), QString::number(m_chave.toInt())));
        // An update keeps the key, so the code reported is the one received.
        m_codigo = m_chave;
    } else {
        conexao.ExecutaComando(QStringLiteral("DELETE FROM emrSala WHERE cdSala = %1").arg(m_chave.toInt()));
    }
    if (AoGravar) AoGravar(m_codigo);
}

int TfmrCadSalaTeste::exec() {
    ++Aberturas;
    // Without a script the form behaves as if it had been cancelled.
    const int r = Roteiro ? Roteiro(*this) : QDialog::Rejected;
    setResult(r);
    return r;
}
