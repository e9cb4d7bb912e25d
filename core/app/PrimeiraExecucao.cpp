/*
 * Decides what a start without farms offers and creates farms by copying the model row kept under
 * farm 0. CriaNovaGranja checks the name, reserves a code and opens the transaction in which
 * CopiaGranjaModelo copies the farm and its goals. An installed extra step then runs on the new
 * farm within that same transaction.
 */
#include "core/app/PrimeiraExecucao.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

TEntradaInicial DecideEntradaInicial(int granjas, bool integradoraConfigurada, bool formCustomExiste) {
    if (granjas > 0) return TEntradaInicial::Normal;
    // The || binds before the ?:, so either sign of a customised installation leads to CriaGranja
    // and only a plain one gets the options.
    return integradoraConfigurada || formCustomExiste ? TEntradaInicial::CriaGranja : TEntradaInicial::Opcoes;
}

// True in exactly the cases where DecideEntradaInicial, given no farms, answers Opcoes.
bool AbreDemonstracaoAposCancelar(bool integradoraConfigurada, bool formCustomExiste) {
    return !integradoraConfigurada && !formCustomExiste;
}

namespace {
TPassosNovaGranja& passosNovaGranja() {
    static TPassosNovaGranja passos;
    return passos;
}

// Firebird keeps unquoted names in upper case, hence toUpper; an unknown table gives an empty
// list.
QStringList colunasTabela(TvdConnection& conexao, const QString& tabela) {
    QSqlQuery q = conexao.Executa(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                 "WHERE RDB$RELATION_NAME = ") +
                                  TextoSQL(tabela.toUpper()) + QStringLiteral(" ORDER BY RDB$FIELD_POSITION"));
    QStringList r;
    while (q.next()) r << q.value(0).toString();
    return r;
}

// A copy of farm 0's row of the table, with the given columns replaced.
void copiaLinhaGranja0(TvdConnection& conexao, const QString& tabela, const QHash<QString, QString>& valores) {
    const QStringList colunas = colunasTabela(conexao, tabela);
    QStringList selecao;
    // Keys must be upper case and values are SQL expressions, so text has to come quoted. For farm
    // 7, CDEMPRESA selects 7 while columns without a replacement select themselves.
    for (const QString& c : colunas) selecao << valores.value(c.toUpper(), ExigeIdentificadorSQL(c));
    conexao.ExecutaComando(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE cdEmpresa = 0")
                               .arg(ExigeIdentificadorSQL(tabela), colunas.join(QStringLiteral(", ")),
                                    selecao.join(QStringLiteral(", "))));
}
}  // namespace

// Opens no transaction: the caller must hold one, or a failure could leave a farm without its
// goals.
void CopiaGranjaModelo(TvdConnection& conexao, int cdEmpresa, const QString& nome) {
    QHash<QString, QString> empresa;
    empresa.insert(QStringLiteral("CDEMPRESA"), QString::number(cdEmpresa));
    empresa.insert(QStringLiteral("NMEMPRESA"), TextoSQL(nome));
    empresa.insert(QStringLiteral("GUID"), QStringLiteral("NULL"));  // the insert trigger gives a new one
    copiaLinhaGranja0(conexao, QStringLiteral("emrEmpresa"), empresa);
    if (!conexao.Executa(QStringLiteral("SELECT 1 FROM emrEmpresa WHERE cdEmpresa = ") + QString::number(cdEmpresa)).next())
        conexao.ExecutaComando(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa) VALUES (%1, %2)")
                                   .arg(cdEmpresa)
                                   .arg(TextoSQL(nome)));  // no model row to copy
    QHash<QString, QString> metas;
    // A copied key would repeat that of farm 0's goals row, so the sequence supplies a new one.
    metas.insert(QStringLiteral("CDMETASUINO"), QStringLiteral("GEN_ID(SEQ_EMRMETASUINO, 1)"));
    metas.insert(QStringLiteral("CDEMPRESA"), QString::number(cdEmpresa));
    copiaLinhaGranja0(conexao, QStringLiteral("emrMetaSuino"), metas);
    if (passosNovaGranja()) passosNovaGranja()(conexao, cdEmpresa);
}

void DefinePassosNovaGranja(TPassosNovaGranja passos) { passosNovaGranja() = std::move(passos); }

int CriaNovaGranja(TvdConnection& conexao, const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) throw EvdErro(QStringLiteral("Informe o nome da granja."));
    // Ignores case and outer spaces: "Sol" is refused when " SOL " exists.
    if (conexao.Executa(QStringLiteral("SELECT 1 FROM emrEmpresa WHERE UPPER(TRIM(nmEmpresa)) = UPPER(") + TextoSQL(n) +
                        QStringLiteral(")"))
            .next())
        throw EvdErro(QStringLiteral("Já existe uma granja com o nome \"%1\".").arg(n));
    TEscopoTransacao transacao(conexao);
    // The sequence may lag behind codes written by hand or by a conversion.
    int cd = 0;
    // If the sequence gives 3 and farm 3 exists, the next turn tries 4. Codes up to 0 are skipped
    // because 0 is the model row.
    do {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT GEN_ID(SEQ_EMREMPRESA, 1) FROM RDB$DATABASE"));
        cd = q.next() ? q.value(0).toInt() : 0;
    } while (cd <= 0 ||
             conexao.Executa(QStringLiteral("SELECT 1 FROM emrEmpresa WHERE cdEmpresa = ") + QString::number(cd)).next());
    CopiaGranjaModelo(conexao, cd, n);
    transacao.Commit();
    return cd;
}
