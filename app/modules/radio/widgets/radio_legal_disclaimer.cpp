/*
 * Builds the texts of the disclaimer dialog as plain Qt values: a list of maps for the notice
 * boxes and a list of strings for the confirmation. Each box gets its colour from the radio
 * palette when the list is built, so a list holds the colours of one theme only, and a theme
 * change needs a new call with the other `dark`. Nothing is cached here; both functions build
 * their result anew on each call.
 */
#include "radio_legal_disclaimer.h"

#include "modules/radio/widgets/radio_palette.h"

#include <QVariantMap>

namespace RadioLegalDisclaimer {

namespace {

// A section in the colour of the palette's "disclaimer" + `section` for the theme, as "#RRGGBB".
QVariantMap box(bool dark, const char *section, const char *icon, const char *title, QStringList lines)
{
    // The suffix must be one that radio_palette::names() lists: "Operator" asks the palette for
    // "disclaimerOperator". QColor::name() answers in lower case, so "#1a2b3c" becomes "#1A2B3C".
    const QString color = radio_palette::color(QStringLiteral("disclaimer") + QLatin1String(section), dark).name().toUpper();
    // The four keys are what a reader of the list looks up, so renaming one here means renaming it
    // there. Icons are plain ASCII names, while titles are Chinese text in narrow literals and
    // must be read as UTF-8; Latin-1 would garble them.
    return {{"color", color}, {"icon", QString::fromLatin1(icon)}, {"title", QString::fromUtf8(title)}, {"lines", lines}};
}

} // namespace

QVariantList sections(bool dark)
{
    // The list order is the order of the boxes, and the titles carry their own numbers (一 to 七),
    // as do the lines within each box. Moving or removing an entry therefore means renumbering the
    // texts after it by hand.
    return {
        box(dark, "Operator", "business", "一、运营主体说明",
            {QStringLiteral("1. 本应用整体运营主体为中国大陆公司，负责应用的技术开发、维护和日常运营。"),
             QStringLiteral("2. 电台功能的运营和提供方为白俄罗斯公司主体，独立负责电台功能的开发、运营和服务提供。"),
             QStringLiteral("3. 本应用作为技术平台，为白俄罗斯公司提供的电台功能提供技术接入服务，已采取合理技术措施保障服务安全。"),
             QStringLiteral("4. 关于电台功能的主要法律责任、合规义务及用户服务，由白俄罗斯公司主体承担。中国大陆公司主体已尽合理注意义务，对非因平台过错导致的问题不承担责任。"),
             QStringLiteral("5. 如平台明知或应知违法内容仍提供接入，将依法承担相应责任。")}),
        box(dark, "Region", "public_off", "二、地区限制与合规声明",
            {QStringLiteral("1. 本功能仅面向海外地区用户提供，严格遵守目标地区法律法规。"),
             QStringLiteral("2. 根据《中华人民共和国广播电视管理条例》《互联网视听节目服务管理规定》等法律法规，中国大陆地区用户不得使用本功能。"),
             QStringLiteral("3. 本功能仅供个人非商业性学习、研究使用，严禁用于任何商业用途、公开传播或二次分发。"),
             QStringLiteral("4. 用户需自行确保使用行为符合所在地区法律法规要求。"),
             QStringLiteral("5. 电台功能的合规性由白俄罗斯公司主体负责，中国大陆公司主体不承担相关合规责任。")}),
        box(dark, "Technology", "settings_input_antenna", "三、技术实现说明",
            {QStringLiteral("1. 本应用通过用户设备内置的无线接收硬件（FM/AM芯片）接收公开广播的电台信号，技术原理等同于传统收音机。"),
             QStringLiteral("2. 应用本身不提供、存储、缓存、转码、编辑、修改或分发任何音频内容。"),
             QStringLiteral("3. 所有信号均为实时接收，不经过任何中间服务器或第三方平台。"),
             QStringLiteral("4. 本应用不从事任何内容聚合、分发或传播业务。")}),
        box(dark, "Copyright", "copyright", "四、知识产权声明",
            {QStringLiteral("1. 所有通过本功能接收的电台内容，其著作权、播放权、信息网络传播权及其他知识产权均归原电台运营方或内容提供方所有。"),
             QStringLiteral("2. 中国大陆公司主体对任何电台内容不享有任何权利，不对内容的合法性、准确性、完整性承担任何责任。"),
             QStringLiteral("3. 中国大陆公司主体不参与任何内容的制作、编辑、审核或发布，仅作为技术平台提供接入服务。"),
             QStringLiteral("4. 电台内容的版权责任由白俄罗斯公司主体承担，如权利人认为其权益受到侵害，请直接联系白俄罗斯公司主体。"),
             QStringLiteral("5. 如涉及应用平台技术问题，权利人可联系中国大陆公司主体，我们将在24小时内配合处理。")}),
        box(dark, "Duty", "person_outline", "五、用户责任与义务",
            {QStringLiteral("1. 用户承诺已年满18周岁，具有完全民事行为能力。"),
             QStringLiteral("2. 用户承诺遵守所在地区关于接收、使用公开广播信号的所有法律法规。"),
             QStringLiteral("3. 用户承诺不将接收内容用于任何商业用途、公开传播、二次创作或侵权行为。"),
             QStringLiteral("4. 用户因违反本协议或法律法规使用本功能产生的一切民事、行政或刑事法律责任，由用户本人独立承担。平台已采取合理技术措施防止违法使用，如发现违法使用将立即停止服务。"),
             QStringLiteral("5. 用户理解并同意，在用户违反本协议、存在违法使用行为或存在技术故障等合理理由时，白俄罗斯公司主体可暂停或终止电台功能，中国大陆公司主体可终止技术接入服务，但应给予合理通知。")}),
        box(dark, "Liability", "shield", "六、免责声明",
            {QStringLiteral("1. 中国大陆公司主体不对电台功能的可用性、稳定性、清晰度或内容质量作任何明示或暗示的保证，但已采取合理技术措施保障基本功能。"),
             QStringLiteral("2. 中国大陆公司主体已尽合理注意义务，对非因平台过错导致的电台内容问题不承担责任，相关责任由白俄罗斯公司主体承担。如平台明知或应知违法内容仍提供接入，将依法承担相应责任。"),
             QStringLiteral("3. 电台信号受地理位置、天气、网络环境等不可抗力因素影响，可能出现无法接收、中断或质量下降的情况，非因平台技术故障导致的，中国大陆公司主体不承担责任。"),
             QStringLiteral("4. 用户因自身原因或违反本协议使用本功能产生的损失，由用户自行承担；因平台技术故障或安全漏洞导致的损失，平台将依法承担相应责任。"),
             QStringLiteral("5. 白俄罗斯公司主体在合理理由下（如违法使用、技术故障、合规要求等）可暂停或终止电台功能，应提前合理通知用户。"),
             QStringLiteral("6. 中国大陆公司主体作为技术平台提供方，已采取合理技术措施防止违法使用，对非因平台过错导致的运营、服务或内容问题不承担法律责任。")}),
        box(dark, "Law", "gavel", "七、法律适用与争议解决",
            {QStringLiteral("1. 本声明的解释、效力及纠纷解决，适用中华人民共和国法律。"),
             QStringLiteral("2. 若本声明的任何条款被认定为无效或不可执行，不影响其他条款的效力。"),
             QStringLiteral("3. 因电台功能产生的任何争议，用户应与白俄罗斯公司主体协商解决；涉及应用平台技术问题的，可与中国大陆公司主体协商解决。"),
             QStringLiteral("4. 协商不成的，在不违反中华人民共和国法律强制性规定的前提下，关于电台功能的争议可向白俄罗斯公司主体所在地有管辖权的法院提起诉讼；关于应用平台技术问题的争议，可向中国大陆公司主体所在地人民法院提起诉讼。中国用户也可选择向中国有管辖权的法院提起诉讼。")}),
    };
}

QStringList confirmLines()
{
    // The button's text is inserted from buttonLabel, so the sentence keeps quoting the button
    // correctly when the label changes.
    return {QStringLiteral("点击\"") + buttonLabel + QStringLiteral("\"按钮，即表示您已完整阅读、充分理解并完全同意遵守以上所有条款。您确认："),
            QStringLiteral("• 您已年满18周岁，具有完全民事行为能力"), QStringLiteral("• 您理解并接受所有法律风险和责任"),
            QStringLiteral("• 您承诺合法合规使用本功能"), QStringLiteral("• 您同意独立承担一切法律后果")};
}

} // namespace RadioLegalDisclaimer
