#pragma once
// A small herd of three farms (1, 2 and 150)
// kept for 18 months, every event written through the herd writers the entry forms call and
// the day table filled by the stock of the day, as the callers fill it. Each expected value
// is counted by hand from the herd described below.
//
// Farm 1 (gestations of 115 days, lactations of 21, insemination unless said):
//   A 1001 gilt in 10/01/2025: covered 01/03, farrowed 24/06 (12), weaned 15/07 (12); covered
//     20/07, farrowed 12/11 (12 alive, 1 stillborn, 1 mummified), gave 2 piglets to D on 14/11,
//     lost 1 on 20/11, weaned 03/12 (9); covered 08/12, farrowed 02/04/2026 (13), weaned 23/04
//     (13); covered 28/04.
//   B 1002 gilt in 10/01/2025, natural mating: covered 03/03, farrowed 26/06 (10), weaned 17/07
//     (10); covered 23/07, back on heat and covered again 13/08, farrowed 06/12 (11), weaned 27/12
//     (11); culled and sold 05/01/2026.
//   C 1003 gilt in 01/02/2025: covered 10/08, aborted 20/10, covered 05/11, farrowed 28/02/2026
//     a litter born dead (3 stillborn, 1 mummified; weaned at once by the writer); covered 10/03.
//   D 1004 gilt in 01/02/2025: covered 19/07, farrowed 11/11 (11), received 2 from A on 14/11,
//     weaned 3 on 25/11 (partial) and 10 on 02/12; died 10/12.
//   E 1005 gilt in 15/02/2025: covered 25/07, farrowed 17/11 (10), weaned 08/12 (10) and became
//     the nurse of 5 of F's piglets that day, weaned them 29/12; covered 05/01/2026, farrowed
//     30/04 (12), weaned 21/05 (12); covered 26/05.
//   F 1006 gilt in 01/03/2025: covered 12/08, farrowed 05/12 (15), 5 to the nurse E on 08/12,
//     lost 2 on 15/12, weaned 26/12 (8); covered 01/01/2026, farrowed 26/04 (14), weaned 17/05
//     (14); covered 22/05.
//   G 1007 gilt in 01/03/2025, natural mating: covered 20/08, farrowed 13/12 (11 alive,
//     1 stillborn), weaned 03/01/2026 (11); covered 08/01, farrowed 03/05 (12), weaned 24/05
//     (12); covered 29/05.
//   H 1008 gilt in 01/04/2025: covered 01/09, farrowed 25/12 (12), weaned 15/01/2026 (12);
//     covered 20/01, farrowed 15/05 (13), weaned 05/06 (13); covered 10/06.
//   I 1009 gilt in 01/05/2025: covered 01/10, farrowed 24/01/2026 (13), weaned 14/02 (13);
//     covered 19/02, farrowed 14/06 (12), still nursing.
//   J 1010 gilt in 01/03/2026, never covered, sold 01/06/2026.
//   A lot of weaned piglets sold on 10/02/2026.
// Farm 2:   K 2001 gilt in 15/01/2025: covered 15/03, three litters of 10, 11 and 12 farrowed
//     08/07/2025, 26/11/2025 and 16/04/2026, each weaned after 21 days and covered 5 days later
//     (03/08, 22/12, 12/05).
// Farm 150: L 15001 gilt in 20/01/2025: covered 20/03, three litters of 9, 10 and 11 farrowed
//     13/07/2025, 01/12/2025 and 21/04/2026, each weaned after 21 days and covered 5 days later
//     (08/08, 27/12, 17/05).
#include "core/app/vdAplicacao.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/ContextoGranja.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/TiposRebanho.h"
#include "data/herd/VendaMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLIndicesDesempenho.h"
#include "support/RebanhoTeste.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

// One sow through the writers: her code, her farm and the covering and farrowing in progress.
struct TMatrizDezoitoMeses {
    QString cd, empresa, id;
    int ciclo = 0;
    QString cobertura, parto;
    QDate dtParto;
    bool coberta = false;
};

class TGranjaDezoitoMeses : public ::testing::Test {
protected:
    // the year asked for: 365 days
    static inline const QDate kInicio{2025, 7, 1}, kFim{2026, 6, 30};

    void SetUp() override {
        m_empresa = vdAplicacao.GetEmpresa();
        ContextoGranja = TGlobaisGranja();
        CarregaContextoGranja(r.Conexao(), QStringLiteral("1"));
        mrSQLFirebird.RegistraTabelasTemp();
        r.InsereGranja(150);
        try {
            escreveRebanho();
        } catch (const std::exception& e) {
            FAIL() << m_passo.toStdString() << ": " << e.what();
        }
        EscolheGranja(QStringLiteral("1"));
    }
    void TearDown() override {
        ContextoGranja = TGlobaisGranja();
        vdAplicacao.SetEmpresa(m_empresa);
    }

    static void EscolheGranja(const QString& cd) { vdAplicacao.SetEmpresa(cd); }
    QString novo(const char* tabela, const char* campo) {
        return QString::number(mrSQLFirebird.GetMaxField(q, QString::fromLatin1(tabela), QString::fromLatin1(campo)) + 1);
    }

    // ---- the events, as the entry forms hand them to the writers -----------------------------
    TMatrizDezoitoMeses entra(const QString& empresa, const QString& id, const QDate& dia) {
        m_passo = QStringLiteral("entra ") + id + QLatin1Char(' ') + dia.toString(Qt::ISODate);
        EscolheGranja(empresa);
        TMatrizDezoitoMeses m;
        m.cd = novo("emrMatriz", "cdMatriz");
        m.empresa = empresa;
        m.id = id;
        TmrCustomSQL::TCadastroMatriz c;
        c.cdEmpresa = empresa;
        c.cdRaca = QStringLiteral("901");
        c.Id1 = id;
        c.dtNascimento = dia.addDays(-180);
        c.dtEntrada = dia;
        c.PesoEntrada = 110;
        c.dtRegistro = QDateTime(dia, QTime(8, 0));
        mrSQLFirebird.InsereCadastroMatriz(q, m.cd, c);
        return m;
    }
    // A new cycle after a farrowing (or the first one); the same cycle after a loss.
    void cobre(TMatrizDezoitoMeses& m, const QDate& dia, bool inseminacao = true, bool retornoCio = false) {
        m_passo = QStringLiteral("cobre ") + m.id + QLatin1Char(' ') + dia.toString(Qt::ISODate);
        EscolheGranja(m.empresa);
        TmrCustomSQL::TCoberturaMatriz c;
        c.cdEmpresa = m.empresa;
        c.cdMatriz = m.cd;
        const bool novoCiclo = !m.coberta || !m.parto.isEmpty();
        c.ciclo = novoCiclo ? m.ciclo + 1 : m.ciclo;
        c.dtRegistro = QDateTime(dia, QTime(9, 0));
        TmrCustomSQL::TServicoCobertura s;
        s.cdReprodutor = inseminacao ? m_semen : m_macho;
        s.cdFuncionario = QStringLiteral("901");
        s.data = dia;
        s.hora = QTime(7, 30);
        s.inseminacao = inseminacao;
        c.servicos << s;
        c.repeticaoCio = retornoCio;
        c.cdCoberturaAnterior = retornoCio ? m.cobertura : QString();
        c.definePrimeiraCobertura = !m.coberta;
        const QString cd = novo("emrCobertura", "cdCobertura");
        mrSQLFirebird.InsereCoberturaMatriz(q, cd, c);
        m.ciclo = c.ciclo;
        m.coberta = true;
        m.cobertura = cd;
        m.parto.clear();
    }
    void aborta(TMatrizDezoitoMeses& m, const QDate& dia) {
        m_passo = QStringLiteral("aborta ") + m.id + QLatin1Char(' ') + dia.toString(Qt::ISODate);
        EscolheGranja(m.empresa);
        TOcorrenciaMatriz o;
        o.cdTipoOcorrencia = TipoOcorrencia::Aborto;
        o.cdOcorrencia = novo("emrOcorrencia", "cdOcorrencia");
        o.cdEmpresa = m.empresa;
        o.cdMatriz = m.cd;
        o.cdCobertura = m.cobertura;
        o.dtOcorrencia = dia;
        mrSQLFirebird.InsereOcorrenciaMatriz(q, o);
    }
    void pare(TMatrizDezoitoMeses& m, const QDate& dia, int vivos, int natimortos = 0, int mumificados = 0) {
        m_passo = QStringLiteral("pare ") + m.id + QLatin1Char(' ') + dia.toString(Qt::ISODate);
        EscolheGranja(m.empresa);
        TParto p;
        p.cdParto = novo("emrParto", "cdParto");
        p.cdCobertura = m.cobertura;
        p.ciclo = QString::number(m.ciclo);
        p.cdEmpresa = m.empresa;
        p.cdMatriz = m.cd;
        p.cdTipoParto = QStringLiteral("1");
        p.cdFuncionario = QStringLiteral("901");
        p.dtInicioParto = dia;
        p.nuVivo = vivos;
        p.nuNatimorto = natimortos;
        p.nuMumificado = mumificados;
        p.pesoLeitegada = vivos * 1.4;
        QString mov;
        mrSQLFirebird.GravaParto(q, p, mov);
        m.parto = p.cdParto;
        m.dtParto = dia;
    }
    void morreLeitao(const TMatrizDezoitoMeses& m, const QDate& dia, int mortos) {
        m_passo = QStringLiteral("morreLeitao ") + m.id + QLatin1Char(' ') + dia.toString(Qt::ISODate);
        EscolheGranja(m.empresa);
        TMorteMaternidade d;
        d.cdMovAnimais = novo("emrMovAnimais", "cdMovAnimais");
        d.cdEmpresa = m.empresa;
        d.cdParto = m.parto;
        d.cdCausa = QStringLiteral("14");
        d.cdFuncionario = QStringLiteral("901");
        d.hora = QStringLiteral("10:00");
        d.dtMovimentacao = dia;
        d.dtNascimento = m.dtParto;
        d.mortos = mortos;
        mrSQLFirebird.GravaMorteMaternidade(q, QLatin1Char('I'), d);
    }
    void transfere(const TMatrizDezoitoMeses& origem, const QString& partoDestino, const QDate& dia, int quantidade,
                   bool maeDeLeite = false) {
        EscolheGranja(origem.empresa);
        TMovimentoMaternidade mv;
        mv.cdMovMaternidade = novo("emrMovMaternidade", "cdMovMaternidade");
        mv.cdEmpresa = origem.empresa;
        mv.cdPartoOrigem = origem.parto;
        mv.cdPartoDestino = partoDestino;
        mv.flMaeDeLeite = maeDeLeite ? QStringLiteral("S") : QStringLiteral("N");
        mv.dtMovimentacao = dia;
        mv.dtMediaNascimento = origem.dtParto;
        mv.quantidade = quantidade;
        mrSQLFirebird.GravaMovimentoMaternidade(q, mv);
    }
    // The nurse-sow form: a nurse cycle on the day, with the piglets she takes.
    void viraMaeDeLeite(TMatrizDezoitoMeses& m, const QDate& dia, const TMatrizDezoitoMeses& doadora, int leitoes) {
        m_passo = QStringLiteral("viraMaeDeLeite ") + m.id + QLatin1Char(' ') + dia.toString(Qt::ISODate);
        EscolheGranja(m.empresa);
        QString parto;
        mrSQLFirebird.GravaMatrizMaeDeLeite(q, novo("emrParto", "cdParto"), m.cd, QString::number(m.ciclo), {}, {}, dia, parto);
        transfere(doadora, parto, dia, leitoes, true);
        mrSQLFirebird.CompletaMatrizMaeDeLeite(q, parto, m.cd, leitoes, doadora.dtParto, {}, {});
        m.parto = parto;
        m.cobertura = QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("emrCobertura"), QStringLiteral("cdCobertura")));
        m.dtParto = doadora.dtParto;
    }
    // The weaning form: the litter's deaths, received and given piglets as it reads them.
    void desmama(TMatrizDezoitoMeses& m, const QDate& dia, int desmamados, bool parcial = false) {
        m_passo = QStringLiteral("desmama ") + m.id + QLatin1Char(' ') + dia.toString(Qt::ISODate);
        EscolheGranja(m.empresa);
        mrSQLFirebird.RetornaSaldoLeitoesParto(q, m.parto, {});
        const auto inteiro = [&](const char* c) { return int(q.FieldByName(QString::fromLatin1(c)).AsInteger()); };
        TDesmame d;
        d.nuMorto = inteiro("Mortos");
        d.nuRecebido = inteiro("Recebidos");
        d.nuDoado = inteiro("Doados");
        q.Close();
        d.cdDesmame = novo("emrDesmame", "cdDesmame");
        d.cdEmpresa = m.empresa;
        d.cdMatriz = m.cd;
        d.Ciclo = QString::number(m.ciclo);
        d.cdCobertura = m.cobertura;
        d.cdLote = QString::number(loteDesmame(m.empresa));
        d.parcial = parcial;
        d.dtDesmame = dia;
        d.dtMediaNascimento = m.dtParto;
        d.nuDesmamado = desmamados;
        d.PesoLeitegada = desmamados * 6.0;
        mrSQLFirebird.GravaDesmame(q, d);
    }
    // The discard, the load and the sale of the sale form, on the same day.
    void vende(TMatrizDezoitoMeses& m, const QDate& dia, double peso) {
        m_passo = QStringLiteral("vende ") + m.id + QLatin1Char(' ') + dia.toString(Qt::ISODate);
        EscolheGranja(m.empresa);
        TDescarte d;
        d.cdAnimal = m.cd;
        d.cdOcorrencia = novo("emrOcorrencia", "cdOcorrencia");
        d.data = dia;
        d.cdCausa = 3;
        d.automatico = true;
        mrSQLFirebird.GravaVendaDescarte(q, d);
        TCargaVendaMatriz carga;
        carga.cdCargaAnimal = novo("emrCargaAnimal", "cdCargaAnimal");
        carga.cdEmpresa = m.empresa;
        carga.qtPesoTotal = peso;
        carga.dtCarregamento = dia;
        GravaCargaVendaMatriz(mrSQLFirebird, q, QLatin1Char('I'), carga);
        TVendaMatriz v;
        v.cdCargaAnimal = carga.cdCargaAnimal;
        v.cdVenda = novo("emrVenda", "cdVenda");
        v.cdAnimal = m.cd;
        v.cdCausa = QStringLiteral("3");
        v.cdOcorrencia = d.cdOcorrencia;
        v.cdEmpresa = m.empresa;
        v.dtVenda = dia;
        v.pesoSaida = peso;
        GravaVendaMatriz(mrSQLFirebird, q, QLatin1Char('I'), v);
        AtualizaSaidaVendaMatriz(mrSQLFirebird, q, QLatin1Char('M'), m.cd, IdentificacaoVendidaSQL(mrSQLFirebird, 1), QStringLiteral("'V'"),
                                 mrSQLFirebird.getFormatedDate(dia), mrSQLFirebird.getFormatedFloat(peso));
    }
    void morre(TMatrizDezoitoMeses& m, const QDate& dia) {
        m_passo = QStringLiteral("morre ") + m.id + QLatin1Char(' ') + dia.toString(Qt::ISODate);
        EscolheGranja(m.empresa);
        TMorteAnimal d;
        d.cdOcorrencia = novo("emrOcorrencia", "cdOcorrencia");
        d.cdEmpresa = m.empresa;
        d.cdAnimal = m.cd;
        d.ID1 = m.id;
        d.cdCausa = QStringLiteral("5");
        d.dtMorte = dia;
        mrSQLFirebird.GravaMorteMatrizReprodutor(q, d);
    }
    int loteDesmame(const QString& empresa) {
        auto it = m_lotes.find(empresa);
        if (it == m_lotes.end()) it = m_lotes.emplace(empresa, mrSQLFirebird.InsereLote(q, QStringLiteral("DESMAME ") + empresa)).first;
        return it->second;
    }
    // A plain cycle: farrowing 115 days after the covering, weaning 21 days later, covered again 5 days after.
    void cicloSimples(TMatrizDezoitoMeses& m, int vivos) {
        const QDate cobertura = m_ultimaCobertura[m.cd];
        pare(m, cobertura.addDays(115), vivos);
        desmama(m, cobertura.addDays(136), vivos);
        cobre(m, cobertura.addDays(141));
        m_ultimaCobertura[m.cd] = cobertura.addDays(141);
    }

    void escreveRebanho();

    // Day by day the stock of sows of the chosen farm ("0": every farm together), as the callers fill it.
    void preencheDatas(const QString& granja) {
        EscolheGranja(granja);
        mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("Datas"));
        const QString datas = RetornaTabelaTemp(QStringLiteral("Datas"));
        int codigo = 0;
        for (QDate d = kInicio; d <= kFim; d = d.addDays(1))
            r.Executa(QStringLiteral("INSERT INTO %1 (Codigo, cdEmpresa, Data) VALUES (%2, %3, '%4')")
                          .arg(datas)
                          .arg(++codigo)
                          .arg(granja, d.toString(Qt::ISODate)));
        mrSQLFirebird.PreencheEstoqueMatrizDia(q, {}, kInicio, kFim, {}, {}, {});
    }
    void abreIndices(const QString& granja, int agrupamento) {
        preencheDatas(granja);
        TmrSQLIndicesDesempenho::PreparaTabelasIndices(q, mrSQLFirebird.getFormatedDate(kInicio), mrSQLFirebird.getFormatedDate(kFim), false);
        TmrSQLIndicesDesempenho::RetornaIndicesDesempenho(resultado, q, kInicio, kFim, agrupamento, false, false, false, true, false, {}, {}, {}, {}, {}, {}, {},
                                     {}, {});
    }
    double valor(const char* coluna) { return resultado.FieldByName(QString::fromLatin1(coluna)).Value().toDouble(); }

    TAmbienteTeste amb;
    TRebanhoTeste r{amb, TRebanhoInicial::SoCadastros};
    TvdQuery q{&r.Conexao()};
    TvdQuery resultado{&r.Conexao()};

private:
    QString m_empresa, m_semen, m_macho;
    QString m_passo;  // the event being written, named when a writer refuses it
    std::map<QString, int> m_lotes;
    std::map<QString, QDate> m_ultimaCobertura;
};

inline void TGranjaDezoitoMeses::escreveRebanho() {
    TEscopoTransacao t(r.Conexao());
    EscolheGranja(QStringLiteral("1"));
    for (const bool semen : {true, false}) {
        TmrCustomSQL::TCadastroReprodutor b;
        b.cdEmpresa = QStringLiteral("1");
        b.cdRaca = QStringLiteral("901");
        b.semen = semen;
        b.tipoMacho = semen ? 0 : 1;
        b.Id1 = semen ? QStringLiteral("SEMEN01") : QStringLiteral("R01");
        b.dtEntrada = QDate(2024, 12, 1);
        b.dtNascimento = semen ? QDate() : QDate(2024, 1, 1);
        b.dtRegistro = QDateTime(b.dtEntrada, QTime(8, 0));
        const QString cd = novo("emrReprodutor", "cdReprodutor");
        mrSQLFirebird.InsereCadastroReprodutor(q, cd, b);
        (semen ? m_semen : m_macho) = cd;
    }
    const QString um = QStringLiteral("1");
    auto A = entra(um, QStringLiteral("1001"), QDate(2025, 1, 10));
    auto B = entra(um, QStringLiteral("1002"), QDate(2025, 1, 10));
    auto C = entra(um, QStringLiteral("1003"), QDate(2025, 2, 1));
    auto D = entra(um, QStringLiteral("1004"), QDate(2025, 2, 1));
    auto E = entra(um, QStringLiteral("1005"), QDate(2025, 2, 15));
    auto F = entra(um, QStringLiteral("1006"), QDate(2025, 3, 1));
    auto G = entra(um, QStringLiteral("1007"), QDate(2025, 3, 1));
    auto H = entra(um, QStringLiteral("1008"), QDate(2025, 4, 1));
    auto I = entra(um, QStringLiteral("1009"), QDate(2025, 5, 1));

    // in date order, as the farm records them
    cobre(A, QDate(2025, 3, 1));
    cobre(B, QDate(2025, 3, 3), false);
    pare(A, QDate(2025, 6, 24), 12);
    pare(B, QDate(2025, 6, 26), 10);
    desmama(A, QDate(2025, 7, 15), 12);
    desmama(B, QDate(2025, 7, 17), 10);
    cobre(D, QDate(2025, 7, 19));
    cobre(A, QDate(2025, 7, 20));
    cobre(B, QDate(2025, 7, 23), false);
    cobre(E, QDate(2025, 7, 25));
    cobre(C, QDate(2025, 8, 10));
    cobre(F, QDate(2025, 8, 12));
    cobre(B, QDate(2025, 8, 13), false, true);  // back on heat 21 days after 23/07
    cobre(G, QDate(2025, 8, 20), false);
    cobre(H, QDate(2025, 9, 1));
    cobre(I, QDate(2025, 10, 1));
    aborta(C, QDate(2025, 10, 20));
    cobre(C, QDate(2025, 11, 5));
    pare(D, QDate(2025, 11, 11), 11);
    pare(A, QDate(2025, 11, 12), 12, 1, 1);
    transfere(A, D.parto, QDate(2025, 11, 14), 2);
    pare(E, QDate(2025, 11, 17), 10);
    morreLeitao(A, QDate(2025, 11, 20), 1);
    desmama(D, QDate(2025, 11, 25), 3, true);
    desmama(D, QDate(2025, 12, 2), 10);
    desmama(A, QDate(2025, 12, 3), 9);
    pare(F, QDate(2025, 12, 5), 15);
    pare(B, QDate(2025, 12, 6), 11);
    cobre(A, QDate(2025, 12, 8));
    desmama(E, QDate(2025, 12, 8), 10);
    viraMaeDeLeite(E, QDate(2025, 12, 8), F, 5);
    morre(D, QDate(2025, 12, 10));
    pare(G, QDate(2025, 12, 13), 11, 1);
    morreLeitao(F, QDate(2025, 12, 15), 2);
    pare(H, QDate(2025, 12, 25), 12);
    desmama(F, QDate(2025, 12, 26), 8);
    desmama(B, QDate(2025, 12, 27), 11);
    desmama(E, QDate(2025, 12, 29), 5);
    cobre(F, QDate(2026, 1, 1));
    desmama(G, QDate(2026, 1, 3), 11);
    vende(B, QDate(2026, 1, 5), 250);
    cobre(E, QDate(2026, 1, 5));
    cobre(G, QDate(2026, 1, 8), false);
    desmama(H, QDate(2026, 1, 15), 12);
    cobre(H, QDate(2026, 1, 20));
    pare(I, QDate(2026, 1, 24), 13);
    {
        TMovimentoAnimais venda;  // the weaned piglets of the farm's lot leave in a truck
        venda.cdLote = QString::number(loteDesmame(um));
        venda.dtMovimentacao = QDate(2026, 2, 10);
        venda.cdFase = QStringLiteral("3");
        venda.qtAnimais = 20;
        venda.Peso = 500;
        venda.flTipo = QStringLiteral("V");
        venda.flTipoVenda = QStringLiteral("N");
        mrSQLFirebird.InsereMovimentoAnimais(q, venda);
    }
    desmama(I, QDate(2026, 2, 14), 13);
    cobre(I, QDate(2026, 2, 19));
    pare(C, QDate(2026, 2, 28), 0, 3, 1);  // born dead: the writer weans her at once
    auto J = entra(um, QStringLiteral("1010"), QDate(2026, 3, 1));
    cobre(C, QDate(2026, 3, 10));
    pare(A, QDate(2026, 4, 2), 13);
    desmama(A, QDate(2026, 4, 23), 13);
    pare(F, QDate(2026, 4, 26), 14);
    cobre(A, QDate(2026, 4, 28));
    pare(E, QDate(2026, 4, 30), 12);
    pare(G, QDate(2026, 5, 3), 12);
    pare(H, QDate(2026, 5, 15), 13);
    desmama(F, QDate(2026, 5, 17), 14);
    desmama(E, QDate(2026, 5, 21), 12);
    cobre(F, QDate(2026, 5, 22));
    desmama(G, QDate(2026, 5, 24), 12);
    cobre(E, QDate(2026, 5, 26));
    cobre(G, QDate(2026, 5, 29), false);
    vende(J, QDate(2026, 6, 1), 140);
    desmama(H, QDate(2026, 6, 5), 13);
    cobre(H, QDate(2026, 6, 10));
    pare(I, QDate(2026, 6, 14), 12);

    // farms 2 and 150: one sow each, three plain cycles
    auto K = entra(QStringLiteral("2"), QStringLiteral("2001"), QDate(2025, 1, 15));
    cobre(K, QDate(2025, 3, 15));
    m_ultimaCobertura[K.cd] = QDate(2025, 3, 15);
    for (int vivos : {10, 11, 12}) cicloSimples(K, vivos);
    auto L = entra(QStringLiteral("150"), QStringLiteral("15001"), QDate(2025, 1, 20));
    cobre(L, QDate(2025, 3, 20));
    m_ultimaCobertura[L.cd] = QDate(2025, 3, 20);
    for (int vivos : {9, 10, 11}) cicloSimples(L, vivos);
    t.Commit();
}
