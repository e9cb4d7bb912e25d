/*
 * Builds a small pig farm in a database of its own and offers writers that add single events to
 * it. The constructor opens the data module's connection on that database, writes the farms and
 * registers, then plays the sows' story through the same public writers the tests use. Most
 * writers draw a key from the table's generator, build one INSERT as text and return the key,
 * which later events take as their link. Parents therefore come before children: sow, covering,
 * farrowing, weaning. Rows written without a registration time share one process-wide clock, so
 * the order of calls shows in dtRegistro.
 */
#include "support/RebanhoTeste.h"

#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"

#include <stdexcept>

namespace {

// An invalid date becomes a bare NULL, so callers can leave dates out and add no quotes of their
// own.
QString d(const QDate& data) { return data.isValid() ? TextoSQL(data.toString(Qt::ISODate)) : QStringLiteral("NULL"); }
// Zero stays 0 here; writers with optional keys test for zero themselves to write NULL.
QString n(qint64 v) { return QString::number(v); }

}  // namespace

TRebanhoTeste::TRebanhoTeste(const TAmbienteTeste& ambiente, TRebanhoInicial inicial) : m_banco(ambiente) {
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    vdAplicacao.SetUsuario(QStringLiteral("1"));
    vdAplicacao.SetEmpresa(QStringLiteral("1"));
    // Checked before the fixture makes its own module, so a test cannot start while another one is
    // in place.
    if (vdDataModule) throw std::runtime_error("another data module is alive");
    m_dm = std::make_unique<TvdDataModule>();
    TvdConnection& c = m_dm->ADOConnection();
    // Address and credentials come from m_banco, and must be set before Open for the writes to
    // land in the fixture's database.
    c.SetConnectionString(m_banco.Conexao().ConnectionString());
    c.SetCredenciais(m_banco.Conexao().Usuario(), m_banco.Conexao().Senha());
    c.Open();
    if (!RegistraSessaoConexao()) throw std::runtime_error("no connection number");

    // farms 1 and 2 take the template settings of farm 0
    for (int empresa : {1, 2}) InsereGranja(empresa);
    // The writers below put breed 901 and employee 901 in their rows as fixed codes, so both are
    // registered before any animal or covering.
    Executa(QStringLiteral("INSERT INTO emrRaca (cdRaca, nmRaca, flSituacao) VALUES (901, 'LANDRACE TESTE', 'A')"));
    Executa(QStringLiteral("INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, flAtivo) VALUES (901, 1, 'JOAO', 'S')"));
    // Lot codes are fixed, not drawn from a generator. InsereDesmame puts its weanings in Lote1,
    // which is why the lots exist even with SoCadastros.
    Lote1 = 1;
    Lote2 = 2;
    Executa(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (1, 1, 'LOTE 1', 'A')"));
    Executa(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (2, 1, 'LOTE 2', 'F')"));

    // From here on the animal and event keys stay 0 for SoCadastros, R1 among them.
    // InsereCobertura (except for a nurse covering) and InsereMonta write R1 as it stands, so a
    // test adding matings assigns it first.
    if (inicial == TRebanhoInicial::SoCadastros) return;

    // The boar comes before the sows because the coverings and services refer to R1.
    R1 = InsereReprodutor(QStringLiteral("R01"), QDate(2024, 1, 5));

    M1 = InsereMatriz(QStringLiteral("101"), QDate(2024, 1, 10));
    OcoCioM1 = InsereOcorrencia(M1, 5, QDate(2024, 2, 1));
    CobM1C1 = InsereCobertura(M1, 1, QDate(2024, 2, 20));
    InsereMonta(CobM1C1, 1, QDate(2024, 2, 20));
    InsereMonta(CobM1C1, 2, QDate(2024, 2, 21), false);
    PartoM1C1 = InserePartos(M1, CobM1C1, 1, QDate(2024, 6, 14), 12);
    MorteLeitaoM1 = InsereMorteLeitao(PartoM1C1, QDate(2024, 6, 20), 1);

    M2 = InsereMatriz(QStringLiteral("102"), QDate(2024, 1, 15));
    CobM2C1 = InsereCobertura(M2, 1, QDate(2024, 2, 25));
    InsereMonta(CobM2C1, 1, QDate(2024, 2, 25));
    PartoM2C1 = InserePartos(M2, CobM2C1, 1, QDate(2024, 6, 18), 10);
    // Needs both farrowings, hence the first part of sow 102's story in the middle of sow 101's.
    // The litter of 101 then adds up: 12 born, 1 dead, 2 given away, 9 weaned below.
    DoacaoM1M2 = InsereMovMaternidade(PartoM1C1, PartoM2C1, QDate(2024, 6, 22), 2);

    DesmM1C1 = InsereDesmame(M1, CobM1C1, 1, QDate(2024, 7, 5), 9);
    // Both coverings belong to cycle 2: the return to heat comes 21 days after this one, and the
    // farrowing hangs on the second, 114 days after 01/08.
    CobM1C2a = InsereCobertura(M1, 2, QDate(2024, 7, 10));
    InsereMonta(CobM1C2a, 1, QDate(2024, 7, 10));
    OcoRepCioM1 = InsereOcorrencia(M1, 3, QDate(2024, 7, 31));
    CobM1C2b = InsereCobertura(M1, 2, QDate(2024, 8, 1));
    InsereMonta(CobM1C2b, 1, QDate(2024, 8, 1));
    PartoM1C2 = InserePartos(M1, CobM1C2b, 2, QDate(2024, 11, 23), 13);
    DesmM1C2 = InsereDesmame(M1, CobM1C2b, 2, QDate(2024, 12, 14), 12);
    OcoDescarteM1 = InsereOcorrencia(M1, 2, QDate(2025, 1, 10));
    // Same date as the discard; written after it, the sale gets the later registration second.
    VendaM1 = InsereVenda(M1, QDate(2025, 1, 10));

    DesmM2C1 = InsereDesmame(M2, CobM2C1, 1, QDate(2024, 7, 9), 10);
    // a wet-nurse cycle: the sow takes another litter right after her own weaning
    CobM2Ama = InsereCobertura(M2, 1, QDate(2024, 7, 9), true);
    // Weaning, nurse covering and nurse farrowing all fall on 09/07 in cycle 1; their dtRegistro,
    // one second higher on each row, keeps them in sequence. No piglet is born, so the count is 0.
    PartoM2Ama = InserePartos(M2, CobM2Ama, 1, QDate(2024, 7, 9), 0);
    DesmM2Ama = InsereDesmame(M2, CobM2Ama, 1, QDate(2024, 7, 30), 8);

    M3 = InsereMatriz(QStringLiteral("103"), QDate(2024, 3, 1), 1, true);
    // Covered 29 days before her entry. The registration time follows the event's date, so it too
    // precedes the sow's own.
    CobM3 = InsereCobertura(M3, 1, QDate(2024, 2, 1));

    M201 = InsereMatriz(QStringLiteral("201"), QDate(2024, 1, 1), 2);
}

// Defined here because the header only declares TvdDataModule, and unique_ptr needs the full type
// to delete it. Members go in reverse order: the data module first, then the database it is
// connected to.
TRebanhoTeste::~TRebanhoTeste() = default;

void TRebanhoTeste::InsereGranja(int empresa) {
    // One list serves both the INSERT and the SELECT, so a setting added here is copied in the
    // matching position.
    const QString colunas = QStringLiteral(
        "flSPS, flReproducao, flMaternidade, flPreCreche, flCreche, flRecria, flTerminacao, flAvaliacao, flNuMontas, "
        "flNuIntervaloMontas, flPesoMatriz, flEspessuraToucinhoMatriz, flScoreCorporalMatriz, flCoberturaLactacao, "
        "flControleMaternidade, flFuncHora, flLeitoesBaixaViabilidade, flTipificacaoCarcaca, nuDiasBanda, daBaseBanda, "
        "flPesoLeitoesParto, flPesoLeitoesDesmame, flLocalizacao, flHospital, flTipoCalculoConsumoRacao, flId1, flId2, "
        "flDigitacaoMatriz, flNome1, flNome2, flNome3, flNome4, flCalendario");
    // The argument fills both %1 marks: farm 2 gives SELECT 2, 'GRANJA 2', followed by the columns
    // of farm 0. Without a farm 0 the statement would insert nothing.
    Executa(QStringLiteral("INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, ") + colunas + QStringLiteral(") SELECT %1, 'GRANJA %1', ").arg(empresa) +
            colunas + QStringLiteral(" FROM emrEmpresa WHERE cdEmpresa = 0"));
    // The standard story stays close to these goals: sow 101 farrows 115 days after her first
    // covering, weans 21 days later and is covered again after 5.
    Executa(QStringLiteral("INSERT INTO emrMetaSuino (cdMetaSuino, cdEmpresa, DiasGestacao_R, DiasLactacao_R, IDCio_R) "
                           "VALUES (%1, %2, 114.9, 21, 5)")
                .arg(proximo(QStringLiteral("EMRMETASUINO")))
                .arg(empresa));
}

TvdConnection& TRebanhoTeste::Conexao() { return m_dm->ADOConnection(); }

void TRebanhoTeste::Executa(const QString& sql) { Conexao().ExecutaComando(sql); }

// Takes the next value of the generator SEQ_ plus the table name, as in SEQ_EMRMATRIZ.
// RDB$DATABASE has a single row, so the query advances it exactly once. Generators ignore
// rollbacks: a number drawn is not given again.
int TRebanhoTeste::proximo(const QString& tabela) {
    TvdQuery q(&Conexao());
    q.SQL() << QStringLiteral("SELECT GEN_ID(SEQ_%1, 1) FROM RDB$DATABASE").arg(tabela.toUpper());
    q.Open();
    return static_cast<int>(q.Fields(0).AsInteger());
}

// Rows written without a registration time get successive seconds of their own day, in
// the order they are written.
QString TRebanhoTeste::registro(const QDate& data, const QDateTime& r) {
    // Static, so it runs on across all fixtures of the process: tests may rely on the order of
    // these times, not on their exact values. If the third untimed row is dated 20/02/2024, it
    // gets 2024-02-20 08:00:03. An explicit time does not advance the counter, and 57600 untimed
    // rows would reach midnight.
    static int relogio = 0;
    const QDateTime t = r.isValid() ? r : QDateTime(data, QTime(8, 0)).addSecs(++relogio);
    return TextoSQL(t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

// The birth date is derived as 200 days before entry: 10/01/2024 gives 24/06/2023. No writer of
// this class updates emrMatriz afterwards, so the cycle count 0, state 'V' and situation 'A' are
// starting values; a test that needs others sets them through Executa.
int TRebanhoTeste::InsereMatriz(const QString& id1, const QDate& entrada, int empresa, bool compradaGestante) {
    const int k = proximo(QStringLiteral("emrMatriz"));
    Executa(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, cdRaca, Id1, dtNascimento, dtEntrada, nuCiclos, "
                           "flEstadoReprodutivo, flSituacao, flMaeDeLeite, flCompraGestante, dtRegistro) VALUES (") +
            n(k) + ',' + n(empresa) + QStringLiteral(", 901, ") + TextoSQL(id1) + ',' + d(entrada.addDays(-200)) + ',' + d(entrada) +
            QStringLiteral(", 0, 'V', 'A', 'N', ") + (compradaGestante ? QStringLiteral("'S'") : QStringLiteral("'N'")) + ',' +
            registro(entrada, {}) + ')');
    return k;
}

int TRebanhoTeste::InsereReprodutor(const QString& id1, const QDate& entrada) {
    const int k = proximo(QStringLiteral("emrReprodutor"));
    Executa(QStringLiteral("INSERT INTO emrReprodutor (cdReprodutor, cdEmpresa, cdRaca, Id1, dtEntrada, flSituacao, dtRegistro) VALUES (") +
            n(k) + QStringLiteral(", 1, 901, ") + TextoSQL(id1) + ',' + d(entrada) + QStringLiteral(", 'A', ") + registro(entrada, {}) +
            ')');
    return k;
}

// The farm is read from the sow's row, so a covering follows its sow to farm 2. With an unknown
// sow the SELECT finds nothing: no row is written, yet the key is still returned. A nurse covering
// has no boar, so that column is NULL. The covering hour is fixed at 07:30, before the 08:00 where
// default registration times begin.
int TRebanhoTeste::InsereCobertura(int matriz, int ciclo, const QDate& data, bool maeDeLeite, const QDateTime& reg) {
    const int k = proximo(QStringLiteral("emrCobertura"));
    Executa(QStringLiteral("INSERT INTO emrCobertura (cdCobertura, cdEmpresa, cdMatriz, Ciclo, cdReprodutor, cdFuncionario, dtRegistro, "
                           "dtCobertura, horaCobertura, flMaeDeLeite, flCobertaNaLactacao, PesoMatriz, EspessuraToucinhoMatriz) "
                           "SELECT ") +
            n(k) + QStringLiteral(", cdEmpresa, cdMatriz, ") + n(ciclo) + ',' + (maeDeLeite ? QStringLiteral("NULL") : n(R1)) +
            QStringLiteral(", 901, ") + registro(data, reg) + ',' + d(data) + ',' +
            TextoSQL(data.toString(Qt::ISODate) + QStringLiteral(" 07:30:00")) + ',' +
            (maeDeLeite ? QStringLiteral("'S'") : QStringLiteral("'N'")) + QStringLiteral(", 'N', 180.5, 14 FROM emrMatriz WHERE cdMatriz = ") +
            n(matriz));
    return k;
}

// Unlike the covering, the farm is fixed at 1 and the boar is R1, whatever the covering holds.
int TRebanhoTeste::InsereMonta(int cobertura, int numero, const QDate& data, bool inseminacao) {
    const int k = proximo(QStringLiteral("emrMonta"));
    Executa(QStringLiteral("INSERT INTO emrMonta (cdMonta, cdCobertura, cdReprodutor, cdFuncionario, dtMonta, horaMonta, flInseminacao, "
                           "nuMonta, dtRegistro, cdEmpresa) VALUES (") +
            n(k) + ',' + n(cobertura) + ',' + n(R1) + QStringLiteral(", 901, ") + d(data) + ',' +
            TextoSQL(data.toString(Qt::ISODate) + QStringLiteral(" 07:30:00")) + ',' +
            (inseminacao ? QStringLiteral("'S'") : QStringLiteral("'N'")) + ',' + n(numero) + ',' + registro(data, {}) +
            QStringLiteral(", 1)"));
    return k;
}

// Start and end fall on the same day, and stillborn, mummified and dead at birth are all 0. The
// farm comes from the sow; the covering key is written as given, without checking that it is hers.
int TRebanhoTeste::InserePartos(int matriz, int cobertura, int ciclo, const QDate& data, int vivos, const QDateTime& reg) {
    const int k = proximo(QStringLiteral("emrParto"));
    Executa(QStringLiteral("INSERT INTO emrParto (cdParto, cdEmpresa, cdMatriz, cdCobertura, Ciclo, dtInicioParto, dtFimParto, nuVivo, "
                           "nuNatimorto, nuMumificado, nuMortoAoNascer, dtRegistro) SELECT ") +
            n(k) + QStringLiteral(", cdEmpresa, cdMatriz, ") + n(cobertura) + ',' + n(ciclo) + ',' + d(data) + ',' + d(data) + ',' +
            n(vivos) + QStringLiteral(", 0, 0, 0, ") + registro(data, reg) + QStringLiteral(" FROM emrMatriz WHERE cdMatriz = ") + n(matriz));
    return k;
}

// Writes the weaning alone; the piglets' exit from the unit is a separate call to
// InsereMovDesmame, which the constructor does not make for the standard farm.
int TRebanhoTeste::InsereDesmame(int matriz, int cobertura, int ciclo, const QDate& data, int desmamados, bool parcial,
                                 bool automatico, const QDateTime& reg) {
    const int k = proximo(QStringLiteral("emrDesmame"));
    Executa(QStringLiteral("INSERT INTO emrDesmame (cdDesmame, cdEmpresa, cdMatriz, cdLote, cdCobertura, Ciclo, dtDesmame, nuDesmamado, "
                           "flDesmameParcial, flGeradoAutomaticamente, dtRegistro) SELECT ") +
            n(k) + QStringLiteral(", cdEmpresa, cdMatriz, ") + n(Lote1) + ',' + n(cobertura) + ',' + n(ciclo) + ',' + d(data) + ',' +
            n(desmamados) + ',' + (parcial ? QStringLiteral("'S'") : QStringLiteral("'N'")) + ',' +
            (automatico ? QStringLiteral("'S'") : QStringLiteral("'N'")) + ',' + registro(data, reg) +
            QStringLiteral(" FROM emrMatriz WHERE cdMatriz = ") + n(matriz));
    return k;
}

// Pass a positive count: the sign is turned here, so 1 dead piglet is stored as -1. cdRelacionado
// holds the farrowing, whose row also gives the farm, and the key comes from the generator shared
// by all emrMovAnimais writers.
int TRebanhoTeste::InsereMorteLeitao(int parto, const QDate& data, int quantidade) {
    const int k = proximo(QStringLiteral("emrMovAnimais"));
    Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdRelacionado, cdEmpresa, cdFase, flTipo, dtMovimentacao, "
                           "dtRegistro, qtAnimais, qtAnimaisPosAbate, cdCausa) SELECT ") +
            n(k) + QStringLiteral(", cdParto, cdEmpresa, 2, 'O', ") + d(data) + ',' + registro(data, {}) + ',' + n(-quantidade) +
            QStringLiteral(", 0, 14 FROM emrParto WHERE cdParto = ") + n(parto));
    return k;
}

// The count stays positive, since the two farrowing keys already tell the direction: one row moves
// 2 piglets out of PartoM1C1 and into PartoM2C1.
int TRebanhoTeste::InsereMovMaternidade(int origem, int destino, const QDate& data, int quantidade) {
    const int k = proximo(QStringLiteral("emrMovMaternidade"));
    Executa(QStringLiteral("INSERT INTO emrMovMaternidade (cdMovMaternidade, dtRegistro, dtMovimentacao, cdPartoOrigem, cdPartoDestino, "
                           "qtAnimais, flMaeDeLeite, cdEmpresa) VALUES (") +
            n(k) + ',' + registro(data, {}) + ',' + d(data) + ',' + n(origem) + ',' + n(destino) + ',' + n(quantidade) +
            QStringLiteral(", 'N', 1)"));
    return k;
}

// Zero for either animal means NULL. For a boar pass matriz 0 and his key in reprodutor; a nonzero
// reprodutor alone decides flAnimal 'R', even if a sow is given too. The farm is fixed at 1.
int TRebanhoTeste::InsereOcorrencia(int matriz, int tipo, const QDate& data, const QDateTime& reg, int reprodutor) {
    const int k = proximo(QStringLiteral("emrOcorrencia"));
    Executa(QStringLiteral("INSERT INTO emrOcorrencia (cdOcorrencia, cdEmpresa, cdTipoOcorrencia, cdMatriz, cdReprodutor, dtRegistro, "
                           "dtOcorrencia, flAnimal, flGeradoAutomatico) VALUES (") +
            n(k) + QStringLiteral(", 1, ") + n(tipo) + ',' + (matriz ? n(matriz) : QStringLiteral("NULL")) + ',' +
            (reprodutor ? n(reprodutor) : QStringLiteral("NULL")) + ',' + registro(data, reg) + ',' + d(data) + ',' +
            (reprodutor ? QStringLiteral("'R'") : QStringLiteral("'M'")) + QStringLiteral(", 'N')"));
    return k;
}

// Follows the same sow or boar rule as InsereOcorrencia, with an exit weight of 210 on farm 1.
int TRebanhoTeste::InsereVenda(int matriz, const QDate& data, const QDateTime& reg, int reprodutor) {
    const int k = proximo(QStringLiteral("emrVenda"));
    Executa(QStringLiteral("INSERT INTO emrVenda (cdVenda, cdMatriz, cdReprodutor, dtRegistro, dtVenda, flAnimal, PesoSaida, cdEmpresa) "
                           "VALUES (") +
            n(k) + ',' + (matriz ? n(matriz) : QStringLiteral("NULL")) + ',' + (reprodutor ? n(reprodutor) : QStringLiteral("NULL")) +
            ',' + registro(data, reg) + ',' + d(data) + ',' + (reprodutor ? QStringLiteral("'R'") : QStringLiteral("'M'")) +
            QStringLiteral(", 210, 1)"));
    return k;
}

// Here cdRelacionado holds the weaning, not the farrowing as in InsereMorteLeitao. The caller
// gives a positive count: 9 weaned piglets are stored as -9.
int TRebanhoTeste::InsereMovDesmame(int desmame, const QDate& data, int quantidade) {
    const int k = proximo(QStringLiteral("emrMovAnimais"));
    Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdRelacionado, cdEmpresa, cdFase, flTipo, dtMovimentacao, "
                           "dtRegistro, qtAnimais, qtAnimaisPosAbate) SELECT ") +
            n(k) + QStringLiteral(", cdDesmame, cdEmpresa, 2, 'D', ") + d(data) + ',' + registro(data, {}) + ',' + n(-quantidade) +
            QStringLiteral(", 0 FROM emrDesmame WHERE cdDesmame = ") + n(desmame));
    return k;
}

// MATCHING makes a second call for the same sow overwrite her row. A key of 0 becomes NULL,
// clearing what was there, while a cycle of 0 is written as 0. The constructor never calls this,
// so a test that reads the summary fills it.
void TRebanhoTeste::InsereResumoMatriz(int matriz, int ultimaCobertura, int ultimoParto, int cicloUltimaCobertura) {
    Executa(QStringLiteral("UPDATE OR INSERT INTO econResumoMatriz (cdMatriz, cdUltimaCobertura, cdUltimoParto, CICLOULTIMACOBERTURA) "
                           "VALUES (") +
            n(matriz) + ',' + (ultimaCobertura ? n(ultimaCobertura) : QStringLiteral("NULL")) + ',' +
            (ultimoParto ? n(ultimoParto) : QStringLiteral("NULL")) + ',' + n(cicloUltimaCobertura) + QStringLiteral(") MATCHING (cdMatriz)"));
}

// The count is stored with the sign given, so an exit of 5 animals needs quantidade -5, unlike the
// writers that turn it themselves.
int TRebanhoTeste::InsereMovimento(const TMovimentoTeste& m) {
    const int k = proximo(QStringLiteral("emrMovAnimais"));
    // For the optional keys zero means NULL; farm, phase, count and posAbate go through n instead,
    // where 0 remains a value. The weight is written with a decimal point and three places, 82.5
    // as 82.500, and a weight left out is 0.000, not NULL.
    auto cod = [](int v) { return v ? n(v) : QStringLiteral("NULL"); };
    auto txt = [](const QString& t) { return t.isEmpty() ? QStringLiteral("NULL") : TextoSQL(t); };
    Executa(QStringLiteral("INSERT INTO emrMovAnimais (cdMovAnimais, cdMovAnimais2, cdRelacionado, cdEmpresa, cdFase, cdLote, cdLote2, "
                           "cdSalaLote, cdSalaLote2, flTipo, flTipoVenda, dtMovimentacao, dtRegistro, qtAnimais, Peso, dtNascimento, "
                           "qtAnimaisPosAbate, cdCausa) VALUES (") +
            n(k) + ',' + cod(m.par) + ',' + cod(m.relacionado) + ',' + n(m.empresa) + ',' + n(m.fase) + ',' + cod(m.lote) + ',' +
            cod(m.lote2) + ',' + cod(m.sala) + ',' + cod(m.sala2) + ',' + txt(m.tipo) + ',' + txt(m.tipoVenda) + ',' + d(m.data) + ',' +
            registro(m.data, {}) + ',' + n(m.quantidade) + ',' + TextoSQL(QString::number(m.peso, 'f', 3)) + ',' + d(m.nascimento) + ',' +
            n(m.posAbate) + ',' + cod(m.causa) + ')');
    return k;
}

// The caller chooses the lot code; 1 and 2 are already used by the constructor. An empty second
// situation and dates left out become NULL.
void TRebanhoTeste::InsereLoteComDatas(int codigo, const QString& nome, const QString& situacao, const QString& situacao2,
                                       const QDate& media, const QDate& media2, int empresa) {
    Executa(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao, flSituacao2, dtMediaNascimento, "
                           "dtMediaNascimento2) VALUES (") +
            n(codigo) + ',' + n(empresa) + ',' + TextoSQL(nome) + ',' + TextoSQL(situacao) + ',' +
            (situacao2.isEmpty() ? QStringLiteral("NULL") : TextoSQL(situacao2)) + ',' + d(media) + ',' + d(media2) + ')');
}

// The name is made from the code, so lot 7 is called LOTE 7; the mean birth dates are not set.
void TRebanhoTeste::InsereLote(int cdLote, const QString& situacao, const QString& situacao2, int empresa) {
    Executa(QStringLiteral("INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao, flSituacao2) VALUES (") + n(cdLote) + ',' +
            n(empresa) + ',' + TextoSQL(QStringLiteral("LOTE ") + n(cdLote)) + ',' + TextoSQL(situacao) + ',' +
            (situacao2.isEmpty() ? QStringLiteral("NULL") : TextoSQL(situacao2)) + ')');
}

// The code doubles as the room number and forms the name: 5 gives number 5 and SALA 5.
void TRebanhoTeste::InsereSala(int cdSala, int fase, int empresa) {
    Executa(QStringLiteral("INSERT INTO emrSala (cdSala, nuSala, nmSala, cdEmpresa, cdFase) VALUES (") + n(cdSala) + ',' + n(cdSala) +
            ',' + TextoSQL(QStringLiteral("SALA ") + n(cdSala)) + ',' + n(empresa) + ',' + n(fase) + ')');
}
