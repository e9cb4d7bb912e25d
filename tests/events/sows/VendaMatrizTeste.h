#pragma once
// The sale of sows and boars as a user meets it: the herd management screen on the herd
// fixture, the tree item of sow and boar sales, Incluir, Alterar or Excluir pressed; the form
// that opens is handed to the test. The herd: a gestating sow, a sow culled earlier, a
// lactating sow, an empty sow, a boar and a semen record.
#include "ManejoOcorrencias.h"

#include "events/sows/TfmrCadVendaIAE.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

#include <QTableWidget>

class TVendaMatrizTeste : public TManejoOcorrencias {
protected:
    using TForm = TfmrCadVendaIAE;
    static constexpr int kFase = 0, kItem = 5;
    static inline const QDate kCobertura{2025, 3, 1}, kVenda{2025, 4, 20};

    void SetUp() override {
        TManejoOcorrencias::SetUp();
        // the loss causes are cull causes too
        r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (90, 1, 2)"));
        r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (91, 2, 2)"));
        gestanteG = gestante(QStringLiteral("G1"), QDate(2024, 6, 1), kCobertura, &coberturaG);
        descartada = r.InsereMatriz(QStringLiteral("D1"), QDate(2024, 6, 1));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 2 WHERE cdMatriz = %1").arg(descartada));
        descarteAnterior = r.InsereOcorrencia(descartada, 2, QDate(2025, 2, 1));
        r.Executa(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 3 WHERE cdOcorrencia = %1").arg(descarteAnterior));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'D', dtSaida = '2025-02-01' WHERE cdMatriz = %1").arg(descartada));
        lactante = r.InsereMatriz(QStringLiteral("LC1"), QDate(2024, 6, 1));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'L', nuCiclos = 1 WHERE cdMatriz = %1").arg(lactante));
        vazia = r.InsereMatriz(QStringLiteral("V1"), QDate(2024, 6, 1));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'V', nuCiclos = 2 WHERE cdMatriz = %1").arg(vazia));
        reprodutorR = novoReprodutor(QStringLiteral("R1"), QDate(2024, 6, 1));
        semen = r.InsereReprodutor(QStringLiteral("S1"), QDate(2024, 6, 1));
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = 'S' WHERE cdReprodutor = %1").arg(semen));
    }

    // Opens the form from the hub; modes A and E on the hub's row of the sale.
    bool NaVenda(QChar modo, int cdVenda, const std::function<void(TForm&)>& usa) {
        auto hub = ManejoTeste::Abre(kFase, kItem);
        if (modo != QLatin1Char('I')) {
            const bool listado = ManejoTeste::Posiciona(*hub, hub->gridVenda, QStringLiteral("cdVenda"), cdVenda);
            EXPECT_TRUE(listado) << "venda " << cdVenda << " fora da lista";
            if (!listado) return false;
        }
        return ManejoTeste::AoAbrir<TForm>(ManejoTeste::Botao(*hub, modo), usa);
    }

    // Chooses the kind, the animal and (when given) the cause; false when refused.
    bool escolhe(TForm& f, bool boar, const QString& id, const QString& causa = {}) {
        if (f.raTipo->ItemIndex() != (boar ? 1 : 0)) {
            f.raTipo->SetItemIndex(boar ? 1 : 0);
            f.raTipoClick();
        }
        if (!digita(f.seAnimal, id)) return false;
        return causa.isEmpty() || digita(f.seCausa, causa);
    }
    // The add button; false when refused.
    static bool adiciona(TForm& f) {
        try {
            f.btAddAnimalClick();
            return true;
        } catch (const EAbortSilencioso&) {
            return false;
        }
    }
    // Animal, cause and (individual weights) weight, then the add button.
    bool acrescenta(TForm& f, bool boar, const QString& id, const QString& causa, double peso = 0) {
        if (!escolhe(f, boar, id, causa)) return false;
        if (peso > 0) f.PesoSaida->SetValor(peso);
        return adiciona(f);
    }
    static QStringList colunaGrade(TForm& f, int coluna) {
        QStringList l;
        for (int i = 0; i < f.gridAnimal->rowCount(); ++i) l << f.gridAnimal->item(i, coluna)->text();
        return l;
    }
    // Answers the confirmation questions with "Não" (every other message with OK).
    void respondeNao() {
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& t) {
            mensagens << t;
            return tipo == TvdMsgType::vdmtConfirm ? 7 : 1;
        });
    }
    // A vaccine given to the sow with its withdrawal days.
    void vacina(int cdMatriz, const QDate& data, int dias) {
        static int codigo = 950;
        ++codigo;
        r.Executa(QStringLiteral("INSERT INTO emrVacina (cdVacina, nmVacina, nuDiasCarencia) VALUES (%1, 'VAC', %2)").arg(codigo).arg(dias));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, cdFase, flTipoAnimal) "
                                 "VALUES (%1, 1, %1, '%2', 1, 'M')")
                      .arg(codigo)
                      .arg(data.toString(Qt::ISODate)));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoVacinaAnimal (cdLancametoVacinaAnimal, cdLancamentoVacina, cdMatriz) "
                                 "VALUES (%1, %1, %2)")
                      .arg(codigo)
                      .arg(cdMatriz));
    }
    // An empty active sow ready to be sold.
    int matrizVazia(const QString& id) {
        const int m = r.InsereMatriz(id, QDate(2024, 6, 1));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flEstadoReprodutivo = 'V', nuCiclos = 1 WHERE cdMatriz = %1").arg(m));
        return m;
    }
    int inteiro(const QString& sql) { return valor(sql).toInt(); }
    bool contemMensagem(const QString& trecho) const {
        for (const QString& m : mensagens)
            if (m.contains(trecho)) return true;
        return false;
    }

    int gestanteG = 0, coberturaG = 0, descartada = 0, descarteAnterior = 0, lactante = 0, vazia = 0, reprodutorR = 0, semen = 0;
};
