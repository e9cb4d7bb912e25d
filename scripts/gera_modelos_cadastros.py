#!/usr/bin/env python3
"""Writes the templates of the registration listings (vaccines and medicines, causes, lots,
goals, countries, states, municipalities, customers and suppliers) into share/reports (run from
the repository's root; the files are kept in git). Each has its title, the column captions, one
row per record and the record count; causes and goals are grouped."""
import modelos_comum as comum
from modelos_comum import calculo, linha

DIR = {"alinhamento": "direita"}


rotulo, campo = comum.com_altura(4.5)


def grava(arquivo, modelo):
    comum.grava(arquivo, modelo, recuo=1)


def lista(arquivo, titulo, colunas, total, grupo=None):
    """colunas: (column, caption, width[, options]); grupo: (column, caption) of the group header."""
    largura = 190
    cab = [rotulo("Titulo", titulo, 30, 3.8, largura - 60, 7, alinhamento="centro", fonte={"tamanho": 13, "negrito": True}),
           linha("lnCabecalho", 0, 16, largura)]
    det = []
    x = 0.0
    for col in colunas:
        nome, texto, larg = col[0], col[1], col[2]
        opc = col[3] if len(col) > 3 else {}
        alinh = opc.get("alinhamento", "esquerda")
        cab.append(rotulo("lb" + nome, texto, x, 18, larg - 1, alinhamento=alinh, fonte={"negrito": True}))
        extra = {"alinhamento": alinh}
        if "formato" in opc:
            extra["formato"] = opc["formato"]
        det.append(campo(nome, nome, x, 0, larg - 1, **extra))
        x += larg
    cab.append(linha("lnColunas", 0, 23.5, largura))
    sumario = [linha("lnSumario", 0, 1, largura),
               rotulo("lbTotalGeral", total, 100, 2.5, 60, alinhamento="direita", fonte={"negrito": True}),
               calculo("TotalGeral", None, 162, 2.5, 26, 4.5, "contagem", alinhamento="direita", fonte={"negrito": True})]
    modelo = comum.documento(titulo, "retrato", {
        "cabecalho": {"nome": "BandaCabecalho", "altura": 25, "componentes": cab},
        "detalhe": {"nome": "BandaDetalhe", "altura": 5, "componentes": det},
        "sumario": {"nome": "ppSummaryBand1", "altura": 9, "componentes": sumario},
        "rodape": {"nome": "BandaRodape", "altura": 12, "componentes": []},
    }, tamanho=9)
    if grupo:
        modelo["grupos"] = [comum.grupo_rotulado(*grupo, (28, 120), repete=False, altura=7, topo=1.5)]
    grava(arquivo, modelo)


lista("mrVacinas.rtm", "Listagem de Vacinas/Medicamentos",
      [("cdVacina", "Código", 20, DIR), ("nmVacina", "Nome", 70), ("Tipo", "Tipo", 30), ("Fases", "Fases", 70)],
      "Total de vacinas/medicamentos:")
lista("mrCausasOcorrencia.rtm", "Listagem de Causas",
      [("cdCausa", "Código", 20, DIR), ("nmCausa", "Nome", 80), ("Animais", "Animais", 90)],
      "Total de causas:", ("nmTipoOcorrencia", "Ocorrência:"))
lista("mrLotes.rtm", "Listagem de Lotes",
      [("cdLote", "Código", 20, DIR), ("nmLote", "Lote", 50), ("flSituacao", "Situação", 50), ("Obs", "Observação", 70)],
      "Total de lotes:")
lista("mrMetas.rtm", "Listagem de Metas",
      [("nmColuna", "Índice", 110), ("Indice", "Meta", 30, {"alinhamento": "direita", "formato": "#,##0.00"}),
       ("Unidade", "Unidade", 30)],
      "Total de metas:", ("Grupo", "Fase:"))
lista("vdPais.rtm", "Listagem de Países",
      [("cdPais", "Código", 20, DIR), ("nmPais", "Nome", 120)], "Total de países:")
lista("vdEstado.rtm", "Listagem de Estados",
      [("cdUF", "Código", 20, DIR), ("nmUF", "Nome", 70), ("Sigla", "Sigla", 20), ("nmPais", "País", 70)],
      "Total de estados:")
lista("vdMunicipio.rtm", "Listagem de Municípios",
      [("cdMunicipio", "Código", 20, DIR), ("nmMunicipio", "Nome", 70), ("estado", "Estado", 60), ("nmPais", "País", 40)],
      "Total de municípios:")
lista("vdEntidade.rtm", "Listagem de Clientes/Fornecedores",
      [("cdEntidade", "Código", 18, DIR), ("nmEntidade", "Nome", 70), ("TipoPessoa", "Tipo", 32), ("nmMunicipio", "Município", 44),
       ("nmUF", "Estado", 26)],
      "Total de clientes/fornecedores:")

# ---- the production calendar (month and year): the window names the header letters, paints
# the weekend and activity-day positions and writes the year and "Sem" into the named labels.
DIAS = ["Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"]


def calendario_mes():
    sem, larg = 20, 24
    cab_grupo = [campo("Mes1", "Mes1", 0, 1, 120, 7, fonte={"tamanho": 13, "negrito": True}),
                 rotulo("ppLabel1", "Sem", 0, 9, sem - 1, 5, alinhamento="centro", fonte={"negrito": True}),
                 linha("lnDias", 0, 14.5, 188)]
    det = [campo("Semana1", "Semana1", 0, 1, sem - 1, 6, alinhamento="centro", fonte={"tamanho": 11, "negrito": True})]
    for i, d in enumerate(DIAS):
        x = sem + i * larg
        cab_grupo.append(rotulo("pp0" + d, d[0], x, 9, larg - 1, 5, alinhamento="centro", fonte={"negrito": True}))
        det.append(campo("pp0" + d + "1", d + "1", x, 1, larg - 1, 7, alinhamento="centro", fonte={"tamanho": 14, "negrito": True}))
        det.append(campo("pp0" + d + "2", d + "2", x, 8.5, larg - 1, 4.5, alinhamento="centro", fonte={"tamanho": 8}))
    det.append(linha("lnSemana", 0, 13.8, 188))
    grava("mrCalendarioMes.rtm", {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Calendário Mensal",
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 9},
        "grupos": [{"nome": "grupoMes", "campo": "Mes1", "novaPagina": False, "repeteCabecalho": False,
                    "cabecalho": {"nome": "BandaMes", "altura": 16, "componentes": cab_grupo},
                    "rodape": {"nome": "RodapeMes", "altura": 2, "componentes": []}}],
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 14, "componentes": [
                rotulo("ppTitulo", "Calendário", 30, 1, 130, 6, alinhamento="centro", fonte={"tamanho": 12, "negrito": True}),
                rotulo("ppTitulo0", "", 30, 7, 130, 6, alinhamento="centro", fonte={"tamanho": 12, "negrito": True})]},
            "detalhe": {"nome": "BandaDetalhe", "altura": 14, "componentes": det},
            "rodape": {"nome": "BandaRodape", "altura": 12, "componentes": []},
        },
    })


def calendario_ano():
    sem, larg, bloco = 7, 8, 63
    cab_grupo, det = [], []
    for b, (letra, k, rot) in enumerate([("A", 1, "ppLabel13"), ("B", 3, "ppLabel21"), ("C", 5, "ppLabel29")]):
        x0 = b * bloco
        cab_grupo.append(campo("Mes%d" % k, "Mes%d" % k, x0, 1, bloco - 2, 5, alinhamento="centro", fonte={"tamanho": 10, "negrito": True}))
        cab_grupo.append(rotulo(rot, "Sem", x0, 7, sem, 4, alinhamento="centro", fonte={"tamanho": 6, "negrito": True}))
        det.append(campo("Semana%d" % k, "Semana%d" % k, x0, 0.5, sem, 4, alinhamento="centro", fonte={"tamanho": 6, "negrito": True}))
        for i, d in enumerate(DIAS):
            x = x0 + sem + i * larg
            cab_grupo.append(rotulo("pp1" + d + letra, d[0], x, 7, larg - 0.5, 4, alinhamento="centro", fonte={"tamanho": 7, "negrito": True}))
            det.append(campo("pp1" + d + letra + "1", d + str(k), x, 0.3, larg - 0.5, 4, alinhamento="centro",
                             fonte={"tamanho": 8, "negrito": True}))
            det.append(campo("pp1" + d + letra + "2", d + str(k + 1), x, 4.3, larg - 0.5, 3, alinhamento="centro", fonte={"tamanho": 5}))
    cab_grupo.append(linha("lnDias", 0, 11.5, 188))
    grava("mrCalendarioAno.rtm", {
        "formato": "mirel-relatorio", "versao": 1, "nome": "Calendário Anual",
        "pagina": {"papel": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral", "fonte": {"nome": "Arial", "tamanho": 8},
        "grupos": [{"nome": "grupoTrimestre", "campo": "Trimestre", "novaPagina": False, "repeteCabecalho": False,
                    "cabecalho": {"nome": "BandaTrimestre", "altura": 12, "componentes": cab_grupo},
                    "rodape": {"nome": "RodapeTrimestre", "altura": 3, "componentes": []}}],
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 10, "componentes": [
                rotulo("ppTitulo", "Calendário", 30, 0.5, 130, 5, alinhamento="centro", fonte={"tamanho": 11, "negrito": True}),
                rotulo("pplbAno", "", 30, 5, 130, 5, alinhamento="centro", fonte={"tamanho": 11, "negrito": True})]},
            "detalhe": {"nome": "BandaDetalhe", "altura": 7.8, "componentes": det},
            "rodape": {"nome": "BandaRodape", "altura": 10, "componentes": []},
        },
    })


calendario_mes()
calendario_ano()
